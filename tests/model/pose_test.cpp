/*
 * Checks sampling, blending and skinning against transforms worked out by hand. A clip or the rest
 * pose fills a Pose with a local transform per node, globalMatrices turns that into global
 * matrices, and skinningMatrices combines those with the skin's bind data, so the order of the
 * steps is fixed. The numbers come from the clip wave: the arm, node 3, turns from 0 to 90 degrees
 * over a second, while the hip, node 2, jumps from height 1 to 1.25 at 0.5 s. The later tests fade
 * between clips, directly or through ClipBlender.
 */
#include "engine/model/pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/model/clip_blender.h"
#include "engine/model/model_loader.h"
#include "tests/model/glb_fixture.h"

namespace wg {
namespace {

constexpr float kTol = 1e-5f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kTol) << "component " << i;
}

class PoseTest : public ::testing::Test {
  protected:
    void SetUp() override { model = load(test::smallFigure()); }
    static std::shared_ptr<const Model> load(const test::GlbFixture& f) {
        test::Bytes b = f.pack();
        ModelLoad l = readModel(b.data(), b.size(), "fixture.glb");
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(l.ok()) << l.error;
        return l.model;
    }
    // Where a vertex bound wholly to joint `joint` of the skin lands under the pose.
    glm::vec3 skinned(const Model& m, const Pose& pose, int joint, glm::vec3 bindPlace) {
        std::vector<glm::mat4> globals, skinning;
        globalMatrices(m, pose, globals);
        skinningMatrices(m.skins[0], globals, skinning);
        // joint counts within the skin, not among the nodes: the skin lists nodes 2 and 3, so
        // joint 1 is node 3.
        return glm::vec3(skinning[size_t(joint)] * glm::vec4(bindPlace, 1.0f));
    }
    std::shared_ptr<const Model> model;
    Pose pose;
};

TEST_F(PoseTest, ArmHalfwayThroughTheWaveMatchesTheHandWorkedTransform) {
    sampleClip(*model, *model->findClip("wave"), 0.5f, Playback::AsClip, pose);
    // The hip has stepped up to 1.25; the arm, 0.5 above it, has turned 45 degrees about z. The
    // arm's vertex at (0, 2, 0) sat 0.5 above the arm's bind place (0, 1.5, 0): turned, that is
    // (-0.5 sin 45, 0.5 cos 45), placed at the arm's joint (0, 1.75, 0).
    const float s = 0.5f * std::sqrt(0.5f);
    // s is about 0.354, so the vertex lands near (-0.354, 2.104, 0).
    expectNear(skinned(*model, pose, 1, {0, 2, 0}), {-s, 1.75f + s, 0});
    // The hip's vertex at (1, 1, 0) moves up with the hip's step.
    expectNear(skinned(*model, pose, 0, {1, 1, 0}), {1, 1.25f, 0});
    std::vector<glm::mat4> globals;
    globalMatrices(*model, pose, globals);
    glm::mat4 byHand = glm::translate(glm::mat4(1.0f), {0, 1.75f, 0}) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 0, 1});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(globals[3][c][r], byHand[c][r], kTol);
}

// At rest each joint's global matrix cancels its inverse bind matrix, so a vertex stays put: the
// arm's joint stands at 1 + 0.5 = 1.5, and its inverse bind matrix takes off 1.5.
TEST_F(PoseTest, RestPoseSkinsEveryVertexInPlace) {
    restPose(*model, pose);
    expectNear(skinned(*model, pose, 0, {1, 1, 0}), {1, 1, 0});
    expectNear(skinned(*model, pose, 1, {0, 2, 0}), {0, 2, 0});
}

TEST_F(PoseTest, TimesPastTheEndLoopOrHold) {
    struct Case {
        const char* name;
        bool clipLoops;
        Playback playback;
        float time;
        float armDegrees;
        float hipHeight;
    };
    const Case cases[] = {
        {"step holds until its key", true, Playback::AsClip, 0.49f, 0.49f * 90.0f, 1.0f},
        {"a looping clip wraps", true, Playback::AsClip, 1.25f, 22.5f, 1.0f},
        {"negative time wraps back", true, Playback::AsClip, -0.25f, 67.5f, 1.25f},
        {"a held clip stays at its end", false, Playback::AsClip, 3.0f, 90.0f, 1.25f},
        {"forced loop overrides the clip", false, Playback::Loop, 1.25f, 22.5f, 1.0f},
        {"forced hold overrides the clip", true, Playback::Hold, 3.0f, 90.0f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GlbFixture f = test::smallFigure();
        f.doc["animations"][0]["extras"] = {{"loop", c.clipLoops}};
        auto m = load(f);
        // Wrapped, 1.25 s becomes 0.25 s, or 22.5 degrees, and -0.25 s becomes 0.75 s, or 67.5
        // degrees; held, 3 s becomes 1 s. pose still has the values of the case before, so
        // sampleClip must write over them.
        sampleClip(*m, m->clips[0], c.time, c.playback, pose);
        glm::quat expected = glm::angleAxis(glm::radians(c.armDegrees), glm::vec3(0, 0, 1));
        // q and -q are the same rotation, hence the abs. The dot is the cosine of half the angle
        // between the two, which is flat near 1, so kTol lets through an error of about half a
        // degree.
        EXPECT_NEAR(std::abs(glm::dot(pose[3].rotation, expected)), 1.0f, kTol);
        EXPECT_NEAR(pose[2].translation.y, c.hipHeight, kTol);
    }
}

TEST_F(PoseTest, CrossFadeBlendsTwoClipPosesByWeight) {
    const AnimationClip& wave = *model->findClip("wave");
    Pose scratch;
    // From the start (arm 0 degrees, hip 1.0) to 0.75 s in (arm 67.5 degrees, hip 1.25), half way.
    crossFadeClips(*model, wave, 0.0f, wave, 0.75f, 0.5f, pose, scratch);
    EXPECT_NEAR(
        std::abs(glm::dot(pose[3].rotation, glm::angleAxis(glm::radians(33.75f), glm::vec3(0, 0, 1)))), 1.0f,
        kTol);
    EXPECT_NEAR(pose[2].translation.y, 1.125f, kTol);
    crossFadeClips(*model, wave, 0.0f, wave, 0.75f, 0.0f, pose, scratch);
    EXPECT_NEAR(pose[2].translation.y, 1.0f, kTol);
}

TEST_F(PoseTest, AChangeOfClipFadesFromWhereThePlayingClipStands) {
    test::GlbFixture f = test::smallFigure();
    f.doc["animations"].push_back(f.doc["animations"][0]);
    f.doc["animations"][1]["name"] = "still";
    f.doc["animations"][1]["channels"].erase(1);  // the arm alone
    auto m = load(f);
    const AnimationClip& wave = m->clips[0];
    const AnimationClip& still = m->clips[1];
    ClipBlender blender;
    Pose expected, scratch;

    blender.play(&wave);
    blender.advance(0.5f);
    blender.play(&wave);  // the clip that plays goes on
    EXPECT_FLOAT_EQ(blender.currentTime(), 0.5f);
    // 0.2 is the length of the fade: after 0.1 s more the weight is 0.1 / 0.2 = 0.5, wave has run
    // on to 0.6 s and still stands at 0.1 s, the times given to crossFadeClips below.
    blender.play(&still, 0.2f);
    blender.advance(0.1f);
    EXPECT_FLOAT_EQ(blender.fadeWeight(), 0.5f);
    EXPECT_EQ(blender.fadingOut(), &wave);
    blender.pose(*m, pose);
    crossFadeClips(*m, wave, 0.6f, still, 0.1f, 0.5f, expected, scratch);
    for (size_t i = 0; i < pose.size(); ++i) {
        EXPECT_NEAR(pose[i].translation.y, expected[i].translation.y, kTol) << "node " << i;
        EXPECT_NEAR(std::abs(glm::dot(pose[i].rotation, expected[i].rotation)), 1.0f, kTol) << "node " << i;
    }
    blender.advance(0.1f);  // the fade is over: the new clip alone
    EXPECT_EQ(blender.fadingOut(), nullptr);
    blender.pose(*m, pose);
    sampleClip(*m, still, 0.2f, Playback::AsClip, expected);
    EXPECT_NEAR(pose[2].translation.y, 1.0f, kTol);  // the hip back at rest: "still" does not move it
    EXPECT_NEAR(std::abs(glm::dot(pose[3].rotation, expected[3].rotation)), 1.0f, kTol);
}

TEST(PoseBlend, RotationsTakeTheShortWayRound) {
    Pose a(1), b(1), out;
    a[0].rotation = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 0, 1));
    b[0].rotation = glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 0, 1));
    // The two quaternions have a dot of cos 170 degrees, about -0.98, so one must be negated
    // before they are mixed; mixed as they are, their z parts would cancel and leave no turn.
    blendPoses(a, b, 0.5f, out);
    // Halfway between 170 and -170 degrees is 180, not 0.
    EXPECT_NEAR(std::abs(glm::dot(out[0].rotation, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)))),
                1.0f, kTol);
}

}  // namespace
}  // namespace wg
