// The people and animals (made by tools/art/characters/build.py) as the game poses them: one rig
// for every person, clips that loop or hold as they should, figures that stand on the ground,
// deaths that end lying down.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/model/model_loader.h"
#include "engine/model/pose.h"

namespace wg {
namespace {

// A failed load is recorded here, but the function still returns, since gtest's ASSERT works only
// in functions that return void. Callers therefore have to check the pointer before they use the
// model.
std::shared_ptr<const Model> load(const std::string& rel) {
    ModelLoad l = readModelFile(std::string(WG_ASSETS_DIR) + "/models/" + rel, "models/" + rel);
    EXPECT_TRUE(l.ok()) << rel << ": " << l.error;
    return l.model;
}

// The two heights start at opposite extremes, so the first vertex replaces both.
struct Posed {
    std::vector<glm::mat4> globals;
    float lowest = 1e9f, highest = -1e9f;  // skinned vertices' heights
};

// The model at the clip's time (its rest pose without a clip), skinned as the renderer skins it.
Posed pose(const Model& m, const char* clip, float time) {
    // The steps build on each other: the local pose gives the joints' global matrices, and these
    // with the skin give the matrices that move the vertices.
    Pose p;
    if (clip) {
        const AnimationClip* c = m.findClip(clip);
        EXPECT_NE(c, nullptr) << m.label << " has no clip " << clip;
        if (c) sampleClip(m, *c, time, Playback::AsClip, p);
    }
    // This serves both the call without a clip and a clip that was not found. In the second case
    // the failure is already recorded, and the rest pose lets the test go on without a crash.
    if (p.empty()) restPose(m, p);
    Posed out;
    globalMatrices(m, p, out.globals);
    std::vector<glm::mat4> skinning;
    skinningMatrices(m.skins.at(0), out.globals, skinning);
    for (const ModelMesh& mesh : m.meshes)
        for (const ModelPrimitive& prim : mesh.primitives)
            for (size_t i = 0; i < prim.positions.size(); ++i) {
                // Each vertex is placed by its first joint's matrix alone, without the weights,
                // and only its height is kept.
                float y = (skinning.at(prim.joints[i].x) * glm::vec4(prim.positions[i], 1)).y;
                out.lowest = std::min(out.lowest, y);
                out.highest = std::max(out.highest, y);
            }
    return out;
}

// The fourth column of a joint's global matrix is its position, so its y is the height. A missing
// joint is reported and gives 0, because the negative index must not reach the array.
float jointHeight(const Model& m, const Posed& p, const char* joint) {
    int node = m.findNode(joint);
    EXPECT_GE(node, 0) << m.label << " has no joint " << joint;
    return node < 0 ? 0.0f : p.globals[size_t(node)][3].y;
}

// File names without their extension, under models/characters. A person added here is held to the
// shared rig, the clip table and the height limits below.
const char* const kPeople[] = {"ranger", "ranger_tracker", "ranger_warden", "ranger_marksman", "poacher",
                               "gunman", "raider", "soldier", "archer", "hunter", "villager"};

// The names come in the skin's own joint order. Comparing two such lists checks the order as well
// as the names, which matters because vertices refer to joints by their place in this list.
std::vector<std::string> jointNames(const Model& m) {
    std::vector<std::string> names;
    for (int j : m.skins.at(0).joints) names.push_back(m.nodes[size_t(j)].name);
    return names;
}

// The ranger's joint list is the standard, and every person, the ranger included, is compared with
// it. A clip can serve them all only while these lists agree.
TEST(CharacterModels, EveryPersonSharesOneRigAndItsClips) {
    auto ranger = load("characters/ranger.glb");
    ASSERT_TRUE(ranger);
    const auto rig = jointNames(*ranger);
    for (const char* name : kPeople) {
        SCOPED_TRACE(name);
        auto m = load(std::string("characters/") + name + ".glb");
        ASSERT_TRUE(m);
        EXPECT_EQ(jointNames(*m), rig);
        // Jump, Hit and Die play once and hold their end; the others repeat. A wrong loop flag
        // would make a dead figure stand up again or a walking one freeze.
        struct { const char* clip; bool loops; } clips[] = {
            {"Idle", true}, {"Walk", true}, {"Run", true}, {"Jump", false}, {"Aim", true},
            {"Shoot", true}, {"Hit", false}, {"Die", false}, {"Drive", true}};
        for (auto c : clips) {
            const AnimationClip* clip = m->findClip(c.clip);
            ASSERT_NE(clip, nullptr) << c.clip;
            EXPECT_EQ(clip->loops, c.loops) << c.clip;
        }
        // The loop above has already asserted that "Hit" exists, so the pointer can be used
        // without another check.
        EXPECT_LE(m->findClip("Hit")->duration, 0.3f);
    }
}

// The lowest vertex must lie within 3 cm of the ground and the highest between 1.72 and 2.0,
// taking a unit as a metre. The same limits hold for each person in the list and each of the four
// standing poses.
TEST(CharacterModels, PeopleStandOnTheGroundAndFallDownDead) {
    for (const char* name : kPeople) {
        SCOPED_TRACE(name);
        auto m = load(std::string("characters/") + name + ".glb");
        ASSERT_TRUE(m);
        // Without a clip (a figure no controller drives) it stands as its idle begins.
        for (const char* clip : {static_cast<const char*>(nullptr), "Idle", "Aim", "Walk"}) {
            const char* label = clip ? clip : "no clip";
            Posed standing = pose(*m, clip, 0.0f);
            EXPECT_NEAR(standing.lowest, 0.0f, 0.03f) << label;
            EXPECT_GT(standing.highest, 1.72f) << label;
            EXPECT_LT(standing.highest, 2.0f) << label;
        }
        // The right hand is compared because arms held out to the sides, as in a modelling pose,
        // would put it far from its place in the idle clip. The two may differ by 0.02 at most.
        Posed still = pose(*m, nullptr, 0.0f), idle = pose(*m, "Idle", 0.0f);
        EXPECT_NEAR(glm::distance(glm::vec3(still.globals[size_t(m->findNode("HandR"))][3]),
                                  glm::vec3(idle.globals[size_t(m->findNode("HandR"))][3])), 0.0f, 0.02f);
        // Long after the fall the body still lies where it fell: the clip holds its end.
        const float end = m->findClip("Die")->duration;
        // The second pose is taken ten seconds after the clip's end. If the clip wrapped round,
        // the head would be back at some other height; since it holds, the two heights agree.
        Posed dead = pose(*m, "Die", end), later = pose(*m, "Die", end + 10.0f);
        EXPECT_LT(jointHeight(*m, dead, "Head"), 0.45f);
        EXPECT_GT(dead.lowest, -0.05f);
        EXPECT_FLOAT_EQ(jointHeight(*m, later, "Head"), jointHeight(*m, dead, "Head"));
    }
}

// The chest joint stands in for the shoulder and may differ from the listed height by 0.08. For
// the wolf that means 0.72 to 0.88 when standing, and once dead its pelvis must be below 0.4, half
// the shoulder height.
TEST(CharacterModels, AnimalsStandOnTheirFeetAndLieDownWhenTheyDie) {
    struct Case { const char* file; float shoulder; } cases[] = {
        {"wolf", 0.8f}, {"deer", 1.2f}, {"calf", 0.9f}, {"goat", 0.7f}, {"dog", 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto m = load(std::string("animals/") + c.file + ".glb");
        ASSERT_TRUE(m);
        Posed standing = pose(*m, "Walk", 0.0f);
        EXPECT_NEAR(standing.lowest, 0.0f, 0.03f);
        EXPECT_NEAR(jointHeight(*m, standing, "Chest"), c.shoulder, 0.08f);
        const AnimationClip* die = m->findClip("Die");
        ASSERT_NE(die, nullptr);
        EXPECT_FALSE(die->loops);
        Posed dead = pose(*m, "Die", die->duration + 5.0f);
        EXPECT_LT(jointHeight(*m, dead, "Pelvis"), 0.5f * c.shoulder);
        EXPECT_GT(dead.lowest, -0.05f);
    }
}

TEST(CharacterModels, TheEagleSpreadsItsWingsToFlyAndFoldsThemInItsCage) {
    auto m = load("animals/eagle.glb");
    ASSERT_TRUE(m);
    // The wing span is the straight distance between the two wing tip joints, so it needs no
    // vertices and works for any clip.
    auto span = [&](const char* clip, float t) {
        Posed p = pose(*m, clip, t);
        return glm::distance(glm::vec3(p.globals[size_t(m->findNode("WingTipL"))][3]),
                             glm::vec3(p.globals[size_t(m->findNode("WingTipR"))][3]));
    };
    // These calls come before the check that the clips exist. A missing clip is still reported by
    // pose(), which then measures the rest pose instead.
    EXPECT_GT(span("Fly", 0.0f), 1.0f);
    EXPECT_LT(span("Still", 0.0f), 0.5f);
    EXPECT_LT(span("Perch", 0.0f), 0.5f);
    for (const char* clip : {"Perch", "Still", "TakeOff", "Fly"}) {
        ASSERT_NE(m->findClip(clip), nullptr) << clip;
        EXPECT_TRUE(m->findClip(clip)->loops) << clip;
    }
}

}  // namespace
}  // namespace wg
