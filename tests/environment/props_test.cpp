// Props that move: AnimationScript's spin, bob and size pulse, MovementController's sway and
// RotationHelper's endless turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "environment/animation_script.h"
#include "environment/movement_controller.h"
#include "environment/rotation_helper.h"
#include "tests/environment/environment_test_support.h"

namespace wg {
namespace {

struct BobRig : test::EnvWorld {
    SceneObject* prop = world.createObject("Coin");
    AnimationScript* anim = prop->add<AnimationScript>();
    BobRig() {
        prop->setPosition({0, 1, 0});
        anim->isFloating = true;
        anim->floatRate = 1.0f;
        anim->floatSpeed = 0.02f;
    }
};

TEST(AnimationScriptBob, RisesAFixedStepPerTickThenStaysBetweenStartAndTop) {
    BobRig rig;
    rig.frames(30);  // half a second: 25 physics ticks of 0.02 up
    EXPECT_NEAR(rig.prop->position().y, 1.5f, 1e-4);
    rig.frames(42);  // past the first second: the first rise is over
    EXPECT_FALSE(rig.anim->rising());
    float top = 0, low = 10;
    rig.frames(1);
    for (int i = 0; i < 6 * 60; ++i) {
        rig.frames(1);
        top = std::max(top, rig.prop->position().y);
        low = std::min(low, rig.prop->position().y);
    }
    // The first rise is 50 steps of 0.02 (one more if the summed timer falls a hair short of 1).
    EXPECT_GE(top, 1.98f);
    EXPECT_LE(top, 2.02f + 1e-4);
    EXPECT_NEAR(low, 1.0f, 1e-3);  // comes back to its start, never below
    EXPECT_GE(low, 1.0f - 1e-3);
}

TEST(AnimationScriptBob, MovesAlongItsOwnUpAxis) {
    BobRig rig;
    rig.prop->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // up is now -X
    rig.frames(30);
    EXPECT_NEAR(rig.prop->position().x, -0.5f, 1e-4);
    EXPECT_NEAR(rig.prop->position().y, 1.0f, 1e-4);
}

TEST(AnimationScriptSwitch, NothingMovesWhenNotAnimated) {
    BobRig rig;
    rig.anim->isAnimated = false;
    rig.anim->isRotating = rig.anim->isScaling = true;
    rig.anim->rotationSpeed = 90;
    rig.anim->endScale = glm::vec3(3);
    rig.anim->scaleSpeed = 5;
    rig.frames(120);
    EXPECT_EQ(rig.prop->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(rig.prop->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(rig.prop->localScale(), glm::vec3(1));
}

TEST(AnimationScriptSpinAndPulse, SpinsPerSecondAndPulsesBetweenSizes) {
    test::EnvWorld w;
    SceneObject* prop = w.world.createObject("Gem");
    auto* anim = prop->add<AnimationScript>();
    anim->isRotating = anim->isScaling = true;
    anim->rotationAngle = {0, 1, 0};
    anim->rotationSpeed = 90;
    anim->startScale = glm::vec3(1);
    anim->endScale = glm::vec3(2);
    anim->scaleSpeed = 5;
    anim->scaleRate = 1;
    w.frames(60);  // 50 ticks
    EXPECT_NEAR(test::angleBetween(prop->rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))),
                0, 0.05f);
    EXPECT_GT(prop->localScale().x, 1.95f);
    w.frames(60);
    EXPECT_LT(prop->localScale().x, 1.05f);  // the second phase eases back to the small size
    EXPECT_GE(prop->localScale().x, 1.0f);
}

// The axes and amplitude reach the sway however they are set: the setters, a scene file's fields
// (which a sway's own reach is worked out from), or a copy of a prop set either way.
enum class SwaySetBy { Setters, SceneFileFields, CopyOfAPropSetBySceneFile };

TEST(MovementControllerSway, OnlyYSwingsTwoUnitsWithItsPeriod) {
    for (SwaySetBy how :
         {SwaySetBy::Setters, SwaySetBy::SceneFileFields, SwaySetBy::CopyOfAPropSetBySceneFile}) {
        SCOPED_TRACE(static_cast<int>(how));
        test::EnvWorld w;
        SceneObject* prop = w.world.createObject("Buoy");
        prop->setPosition({3, 4, 5});
        auto* sway = prop->add<MovementController>();
        if (how == SwaySetBy::Setters) {
            sway->setMoves(false, true, false);
            sway->setAmplitude({1, 2, 1});
        } else {
            test::setDesignerField(*sway, "moveY", true);
            test::setDesignerField(*sway, "amplitude", Json::array({1, 2, 1}));
        }
        sway->setSpeed(1.2f);
        if (how == SwaySetBy::CopyOfAPropSetBySceneFile) {
            SceneObject* original = prop;
            original->setActive(false);  // only the copy sways
            prop = w.world.instantiate(*original);
            prop->setActive(true);
        }
        const double dt = 1.0 / 60;
        float top = -100, low = 100;
        // 400 frames: more than one full swing of 2 pi / 1.2 = 5.24 s.
        for (int n = 1; n <= 400; ++n) {
            prop->setPosition({9, 9, 9});  // anything else moving it is overwritten
            w.frames(1, dt);
            glm::vec3 p = prop->position();
            ASSERT_NEAR(p.y, 4.0f + 2.0f * std::sin(1.2f * static_cast<float>(n * dt)), 1e-3)
                << "frame " << n;
            ASSERT_EQ(p.x, 3.0f);
            ASSERT_EQ(p.z, 5.0f);
            top = std::max(top, p.y);
            low = std::min(low, p.y);
        }
        EXPECT_NEAR(top, 6.0f, 1e-3);
        EXPECT_NEAR(low, 2.0f, 1e-3);
    }
}

// Props switched off and on, disabled, destroyed and added while a row of them sways: each one
// keeps its own centre, reach and speed, and its phase advances only in the frames it is on.
struct SwitchStep {
    int frame;  // done just before this frame
    enum { Off, On, OffAndOnAgain, Disable, Enable, Destroy, Add } what;
    int prop;
};

TEST(MovementControllerSway, EachPropKeepsItsOwnSwayThroughSwitchesInARow) {
    const std::vector<SwitchStep> steps = {
        {10, SwitchStep::Off, 1},     {10, SwitchStep::Off, 3},    {10, SwitchStep::Off, 5},
        {15, SwitchStep::Add, 12},    {20, SwitchStep::On, 3},     {25, SwitchStep::Destroy, 7},
        {30, SwitchStep::Disable, 2}, {35, SwitchStep::Off, 0},    {40, SwitchStep::On, 5},
        {40, SwitchStep::On, 1},      {40, SwitchStep::Enable, 2}, {41, SwitchStep::OffAndOnAgain, 1},
        {45, SwitchStep::Add, 13},    {50, SwitchStep::On, 0},     {55, SwitchStep::Destroy, 12},
    };
    test::EnvWorld w;
    constexpr int kProps = 14;
    std::vector<SceneObject*> props(kProps, nullptr);
    std::vector<MovementController*> sways(kProps, nullptr);
    std::vector<int> ticks(kProps, 0);
    std::vector<bool> live(kProps, false);
    const auto add = [&](int i) {
        props[i] = w.world.createObject("Buoy");
        props[i]->setPosition({10.0f * static_cast<float>(i), 1, -2});
        sways[i] = props[i]->add<MovementController>();
        sways[i]->setMoves(false, true, false);
        sways[i]->setAmplitude({5, 0.5f + 0.25f * static_cast<float>(i), 5});
        sways[i]->setSpeed(0.5f + 0.1f * static_cast<float>(i));
        live[i] = true;
    };
    for (int i = 0; i < 12; ++i) add(i);
    const double dt = 1.0 / 60;
    for (int frame = 1; frame <= 90; ++frame) {
        for (const SwitchStep& step : steps) {
            if (step.frame != frame) continue;
            SceneObject* prop = props[step.prop];
            switch (step.what) {
                case SwitchStep::Off:
                    prop->setActive(false);
                    break;
                case SwitchStep::On:
                    prop->setActive(true);
                    break;
                case SwitchStep::OffAndOnAgain:
                    prop->setActive(false);
                    prop->setActive(true);
                    break;
                case SwitchStep::Disable:
                    sways[step.prop]->setEnabled(false);
                    break;
                case SwitchStep::Enable:
                    sways[step.prop]->setEnabled(true);
                    break;
                case SwitchStep::Destroy:
                    w.world.destroy(prop);
                    live[step.prop] = false;
                    break;
                case SwitchStep::Add:
                    add(step.prop);
                    break;
            }
        }
        w.frames(1, dt);
        for (int i = 0; i < kProps; ++i) {
            if (!live[i]) continue;
            if (props[i]->activeInHierarchy() && sways[i]->enabled()) ++ticks[i];
            const glm::vec3 p = props[i]->position();
            const float phase = (0.5f + 0.1f * static_cast<float>(i)) * static_cast<float>(ticks[i] * dt);
            ASSERT_EQ(p.x, 10.0f * static_cast<float>(i)) << "prop " << i << ", frame " << frame;
            ASSERT_EQ(p.z, -2.0f) << "prop " << i << ", frame " << frame;
            ASSERT_NEAR(p.y, 1.0f + (0.5f + 0.25f * static_cast<float>(i)) * std::sin(phase), 1e-4)
                << "prop " << i << ", frame " << frame;
        }
    }
}

// A swaying prop on a swaying raft, a long row of lone swaying props between them: the child is
// placed after its parent moved, so it stands where its own sway has it (in world space), and so
// does every prop of the row.
TEST(MovementControllerSway, AChildSwayingOnASwayingParentIsPlacedAfterIt) {
    test::EnvWorld w;
    const auto sway = [](SceneObject* o, float speed) {
        auto* s = o->add<MovementController>();
        s->setMoves(true, true, false);
        s->setAmplitude({1, 0.5f, 0});
        s->setSpeed(speed);
    };
    SceneObject* raft = w.world.createObject("Raft");
    raft->setPosition({0, 0, 0});
    sway(raft, 2.0f);
    constexpr int kRow = 300;  // more than one block of the bank
    std::vector<SceneObject*> row;
    for (int i = 0; i < kRow; ++i) {
        row.push_back(w.world.createObject("Buoy"));
        row.back()->setPosition({static_cast<float>(i), 0, 4});
        sway(row.back(), 1.0f);
    }
    SceneObject* crate = w.world.createObject("Crate", raft);
    crate->setPosition({0, 1, 0});
    sway(crate, 3.0f);
    const double dt = 1.0 / 60;
    for (int frame = 1; frame <= 30; ++frame) {
        w.frames(1, dt);
        const float t = static_cast<float>(frame * dt);
        const glm::vec3 c = crate->position();
        ASSERT_NEAR(c.x, std::sin(3.0f * t), 1e-4) << "frame " << frame;
        ASSERT_NEAR(c.y, 1.0f + 0.5f * std::sin(3.0f * t), 1e-4) << "frame " << frame;
        ASSERT_NEAR(raft->position().x, std::sin(2.0f * t), 1e-4) << "frame " << frame;
        for (int i = 0; i < kRow; i += 37)
            ASSERT_NEAR(row[i]->position().x, static_cast<float>(i) + std::sin(t), 1e-4) << "buoy " << i;
    }
}

struct TurnCase {
    int rotation;
    float duration;
    double at;       // seconds after the first tick
    float expected;  // degrees turned about the first axis from the start
};

TEST(RotationHelperTurn, EndlessRestartLoop) {
    const TurnCase cases[] = {
        {360, 4, 1.0, 90}, {360, 4, 2.0, 180}, {360, 4, 5.0, 90},  // a whole turn: seamless
        {90, 2, 1.0, 45},  {90, 2, 1.9, 85.5}, {90, 2, 2.1, 4.5},  // a quarter: snaps back
        {90, 2, 3.0, 45},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << "/" << c.duration << " at " << c.at);
        test::EnvWorld w;
        SceneObject* prop = w.world.createObject("Fan");
        const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        prop->setRotation(start);
        auto* helper = prop->add<RotationHelper>();
        helper->rotation = c.rotation;
        helper->duration = c.duration;
        w.run(c.at, 0.1);  // the tween gets the first frame's time too
        glm::quat expected = start * glm::angleAxis(glm::radians(c.expected), glm::vec3(1, 0, 0));
        EXPECT_NEAR(test::angleBetween(prop->rotation(), expected), 0, 0.1f);
    }
}

}  // namespace
}  // namespace wg
