// The ground under a walker's feet, and the step sound it gives.
#include <gtest/gtest.h>

#include "platform/character/footsteps.h"
#include "platform/character/step_ground.h"
#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

// A path strip as the levels draw one: a thin box 2 m wide and 20 m long, turned 90 degrees so it
// runs along x, its top 1 cm above the floor.
StepGround* pathStrip(World& world, GroundKind kind) {
    SceneObject* strip = world.createObject("PathStrip");
    strip->setPosition({0, 0.005f, 0});
    // The turn swaps the extents: the 20 along local z lies along world x, so the strip covers x
    // from -10 to 10 and z from -1 to 1.
    strip->setEulerAngles({0, 90, 0});
    strip->setLocalScale({2, 0.01f, 20});
    auto* ground = strip->add<StepGround>();
    ground->kind = kind;
    return ground;
}

// The heights bracket how far down the search reaches: a pivot 1 m up still finds the strip, one 3
// m up does not, and neither does one underneath. Grass is the answer when no strip is found.
TEST(StepGroundTest, TheGroundUnderThePivotIsFoundByTheTurnedArea) {
    KitWorld kit;
    pathStrip(kit.world, GroundKind::Gravel);
    struct Case {
        const char* where;
        glm::vec3 pivot;
        GroundKind expected;
    } cases[] = {
        {"on the strip, pivot at the feet", {0, 0.01f, 0}, GroundKind::Gravel},
        {"on the strip, pivot at the capsule's middle", {0, 1.0f, 0}, GroundKind::Gravel},
        {"along the turned strip, 9 m out", {9, 0.01f, 0.5f}, GroundKind::Gravel},
        {"beside it, where the unturned strip would be", {0, 0.01f, 5}, GroundKind::Grass},
        {"past its end", {10.5f, 0.01f, 0}, GroundKind::Grass},
        {"far above it (a jump, a roof)", {0, 3.0f, 0}, GroundKind::Grass},
        {"below it", {0, -1.0f, 0}, GroundKind::Grass},
    };
    kit.run(0.05);
    for (const Case& c : cases)
        EXPECT_EQ(groundKindUnder(kit.world, c.pivot), c.expected) << c.where;
}

TEST(StepGroundTest, TheHighestActiveGroundWins) {
    KitWorld kit;
    pathStrip(kit.world, GroundKind::Gravel);
    StepGround* lawn = pathStrip(kit.world, GroundKind::Grass);
    // The lawn's centre rises from 0.005 to 0.02, which puts its top at 0.025, above the gravel's
    // 0.01 and still below the pivot at 0.05.
    lawn->object().setPosition({0, 0.02f, 0});  // a patch drawn over the path
    kit.run(0.05);
    EXPECT_EQ(groundKindUnder(kit.world, {0, 0.05f, 0}), GroundKind::Grass);
    lawn->object().setActive(false);
    EXPECT_EQ(groundKindUnder(kit.world, {0, 0.05f, 0}), GroundKind::Gravel) << "a hidden ground says nothing";
    // The object is shown again first, so that the disabled component alone has to account for the
    // gravel answer.
    lawn->object().setActive(true);
    lawn->setEnabled(false);
    EXPECT_EQ(groundKindUnder(kit.world, {0, 0.05f, 0}), GroundKind::Gravel);
}

TEST(StepGroundTest, AStepOnGravelPlaysTheGravelClipAndTheSourceKeepsItsOwn) {
    KitWorld kit;
    kit.floor();
    pathStrip(kit.world, GroundKind::Gravel);
    SceneObject* hero = kit.world.createObject("Player");
    auto* steps = hero->add<Footsteps>();
    auto* feet = kit.world.createObject("Feet", hero)->add<AudioSource>();
    feet->clip = "footstep_grass";
    // Both entries hold the one source, so its play count and clip tell what was heard whichever
    // entry a step picks.
    steps->stepSounds = {feet, feet};
    struct Case {
        const char* where;
        glm::vec3 at;
        std::string gravelSound;
        std::string heard;
    } cases[] = {
        {"on the path", {3, 0, 0}, "footstep_gravel", "footstep_gravel"},
        {"on the grass beside it", {3, 0, 6}, "footstep_gravel", "footstep_grass"},
        {"on the path, with no gravel clip set", {3, 0, 0}, "", "footstep_grass"},
    };
    kit.run(0.05);
    // The cases share one hero and one source. At z = 6 the hero is well outside the strip's half
    // width of 1, so the source's own clip is heard. With an empty gravelSound the same clip is
    // heard even on the path.
    for (const Case& c : cases) {
        hero->setPosition(c.at);
        steps->gravelSound = c.gravelSound;
        // The count keeps growing from case to case, so each step is measured against the value
        // just before it.
        const int before = feet->playCount();
        steps->Step(0);
        EXPECT_EQ(feet->playCount(), before + 1) << c.where;
        EXPECT_EQ(feet->playingClip(), c.heard) << c.where;
        // If a gravel step overwrote this field, the next case would hear gravel on the grass.
        EXPECT_EQ(feet->clip, "footstep_grass") << c.where << ": the source keeps its own clip";
    }
}

}  // namespace
}  // namespace wg::kit_test
