// The chase cameras: holding heading and height with no damping, turning the short way, snapping on a
// long frame; and SmoothLookAt's clamped turn.
#include <gtest/gtest.h>

#include <functional>

#include "player/camera_follow_script.h"
#include "player/camera_heading.h"
#include "player/smooth_follow_camera.h"
#include "player/smooth_look_at.h"
#include "tests/player/camera_test_support.h"

namespace wg {
namespace {

// Checks how the cameras turn and where they end up after a given number of frames. The heading
// helpers are tested first, since the later checks measure with them. Both chase cameras then go
// through one table of setup functions, and each pass of a loop builds a fresh rig, so no state
// crosses from one camera to the other. Damping times frame time is the share of the remaining way
// covered in a frame, limited to 1. The last fixture applies the same idea to an object that turns
// towards its target.
TEST(LerpHeading, TakesTheShortWayAndClampsTheShare) {
    // Results are not wrapped into 0..360. From 350 to 10 the difference of -340 becomes +20, and
    // half of it gives 360; from 720 to 30 it becomes +30 and gives 750.
    struct Case {
        float from, to, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360},                                              // through 0, not back through 180
        {10, 350, 0.5f, 0},   {-170, 170, 0.5f, -180}, {0, 90, 2.0f, 90},  // clamped to 1
        {0, 90, -1.0f, 0},                                                 // clamped to 0
        {720, 30, 1.0f, 750},
    };
    for (auto& c : cases)
        EXPECT_NEAR(lerpHeading(c.from, c.to, c.t), c.expected, 1e-3) << c.from << " -> " << c.to;
}

TEST(HeadingOf, IgnoresPitch) {
    // The pitch stands on the right, so it turns about the object's own x axis after the heading
    // has been applied.
    glm::quat q = test::headingRotation(120) * glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0));
    EXPECT_NEAR(test::headingGap(headingOf(q), 120), 0, 1e-3);
}

// Each chase camera, set up through one table so that both meet the same checks.
struct ChaseCamera {
    const char* name;
    bool aimsAbove;  // CameraFollowScript aims changeAngle above the target
    // Attaches the script to the camera object and points it at the target. One damping value
    // serves both heading and height.
    std::function<void(SceneObject&, SceneObject& target, float distance, float height, float damping)> add;
};

// The order matters: OneFrameAt60ClosesAboutFivePercent picks SmoothFollowCamera by index 1.
const ChaseCamera kChaseCameras[] = {
    {"CameraFollowScript", true,
     [](SceneObject& cam, SceneObject& target, float distance, float height, float damping) {
         auto* s = cam.add<CameraFollowScript>();
         s->target = &target;
         s->distance = distance;
         s->height = height;
         s->rotationDamping = s->heightDamping = damping;
         // The keeps-behind test aims 2 above the target for this camera, so the two values must
         // change together.
         s->changeAngle = 2.0f;
     }},
    {"SmoothFollowCamera", false,
     [](SceneObject& cam, SceneObject& target, float distance, float height, float damping) {
         auto* s = cam.add<SmoothFollowCamera>();
         s->target = &target;
         s->distance = distance;
         s->height = height;
         s->rotationDamping = s->heightDamping = damping;
     }},
};

struct ChaseRig : test::CameraWorld {
    // The world belongs to the base class and is therefore built before these members, which need
    // it.
    SceneObject* target = world.createObject("Player");
    SceneObject* cam = world.createObject("Camera");

    // Puts the camera behind the target along heading, at the given height, facing the target.
    void placeCamera(float heading, float y) {
        // Only the horizontal place comes from the heading, 10 units back; the height is given
        // apart. Facing the target then adds pitch but leaves the heading as asked.
        glm::vec3 p = target->position() - headingForward(heading) * 10.0f;
        cam->setPosition({p.x, y, p.z});
        cam->lookAt(target->position());
    }
};

TEST(ChaseCameras, WithoutDampingKeepsHeadingAndHeightAndStaysBehind) {
    for (const ChaseCamera& kind : kChaseCameras) {
        SCOPED_TRACE(kind.name);
        ChaseRig f;
        f.target->setPosition({5, 1, 5});
        f.target->setRotation(test::headingRotation(90));
        f.placeCamera(30, 7);
        // Without damping the share is 0, so the camera keeps heading 30 and height 7, although
        // the target faces 90 and would ask for height 1 + 3 = 4.
        kind.add(*f.cam, *f.target, 8.0f, 3.0f, 0.0f);
        f.frames(3);
        f.target->setPosition({20, 1, -4});  // the target moves on; the camera keeps up
        // One frame must be enough, because the distance behind the target is not damped.
        f.frames(1);
        glm::vec3 expected = glm::vec3(20, 1, -4) - headingForward(30) * 8.0f;
        expected.y = 7;
        glm::vec3 p = f.cam->position();
        EXPECT_NEAR(p.x, expected.x, 1e-3);
        EXPECT_NEAR(p.y, expected.y, 1e-3);
        EXPECT_NEAR(p.z, expected.z, 1e-3);
        EXPECT_NEAR(test::headingGap(headingOf(f.cam->rotation()), 30), 0, 1e-2);
        glm::vec3 aim = glm::vec3(20, 1, -4) + glm::vec3(0, kind.aimsAbove ? 2.0f : 0.0f, 0);
        glm::vec3 toAim = glm::normalize(aim - p);
        EXPECT_NEAR(glm::dot(f.cam->forward(), toAim), 1.0f, 1e-4);
    }
}

TEST(ChaseCameras, TurnsFrom350To10ThroughZero) {
    for (const ChaseCamera& kind : kChaseCameras) {
        SCOPED_TRACE(kind.name);
        ChaseRig f;
        f.target->setRotation(test::headingRotation(350));
        f.placeCamera(350, 5);
        kind.add(*f.cam, *f.target, 10.0f, 5.0f, 3.0f);
        // Turned only after the camera was placed, which leaves a gap of 20 degrees across zero.
        f.target->setRotation(test::headingRotation(10));
        float previousGap = 20.0f;
        // Each frame closes 3 / 60 = 5% of the gap, so after 120 frames 20 x 0.95^120, about 0.04
        // degrees, is left. Turning the long way would break the 10-degree limit around zero at
        // once.
        for (int i = 0; i < 120; ++i) {
            f.frames(1);
            float h = headingOf(f.cam->rotation());
            // Always on the 20-degree arc between 350 and 10, closing in.
            EXPECT_LE(test::headingGap(h, 0), 10.0f + 1e-3) << "frame " << i << " heading " << h;
            float gap = test::headingGap(h, 10);
            EXPECT_LE(gap, previousGap + 1e-3);
            previousGap = gap;
        }
        EXPECT_LT(previousGap, 0.1f);
    }
}

TEST(ChaseCameras, HalfSecondFrameWithDamping3Snaps) {
    for (const ChaseCamera& kind : kChaseCameras) {
        SCOPED_TRACE(kind.name);
        ChaseRig f;
        f.target->setPosition({0, 2, 0});
        f.target->setRotation(test::headingRotation(0));
        f.placeCamera(120, 30);
        kind.add(*f.cam, *f.target, 10.0f, 5.0f, 3.0f);
        // 0.5 x 3 = 1.5 is limited to 1, so the camera arrives exactly instead of overshooting:
        // height 2 + 5 = 7, and 10 behind a target facing +z.
        f.world.frame(0.5);
        EXPECT_NEAR(test::headingGap(headingOf(f.cam->rotation()), 0), 0, 1e-2);
        EXPECT_NEAR(f.cam->position().y, 7.0f, 1e-4);
        EXPECT_NEAR(f.cam->position().z, -10.0f, 1e-3);
    }
}

TEST(ChaseCameras, OneFrameAt60ClosesAboutFivePercent) {
    ChaseRig f;
    f.target->setRotation(test::headingRotation(100));
    f.placeCamera(0, 5);
    kChaseCameras[1].add(*f.cam, *f.target, 15.0f, 5.0f, 3.0f);
    f.frames(1);
    EXPECT_NEAR(headingOf(f.cam->rotation()), 5.0f, 1e-2);  // 100 x 3 / 60
}

TEST(ChaseCameras, MissingTargetSkipsTheFrame) {
    for (const ChaseCamera& kind : kChaseCameras) {
        SCOPED_TRACE(kind.name);
        ChaseRig f;
        f.placeCamera(45, 9);
        kind.add(*f.cam, *f.target, 10.0f, 5.0f, 3.0f);
        f.world.destroy(f.target);
        f.frames(1);  // the destruction takes effect at the end of this frame
        // Read after the frame in which the target goes, since the camera may still follow during
        // that one. From then on the position must be exactly equal, as nothing may write it.
        glm::vec3 before = f.cam->position();
        f.frames(3);
        EXPECT_EQ(f.cam->position(), before);
    }
}

struct LookAtFixture : ::testing::Test, test::CameraWorld {
    // Declaration order counts here: look is added to self, so self has to be initialised first.
    // The turret starts at heading 0 and the target on +x lies at heading 90.
    SceneObject* self = world.createObject("Turret");
    SceneObject* target = world.createObject("Target");
    SmoothLookAt* look = self->add<SmoothLookAt>();
    LookAtFixture() {
        target->setPosition({10, 0, 0});
        look->target = target;
    }
};

TEST_F(LookAtFixture, TurnsAShareOfTheWayEachTickAndSnapsOnALongFrame) {
    // The share is 10 / 60. Blending the quaternions gives y = 0.118 and w = 0.951 before
    // normalising, a half angle of 7.06 degrees.
    frames(1);
    // nlerp from 0 to 90 degrees by 1/6 lands a little short of 15 degrees.
    EXPECT_NEAR(headingOf(self->rotation()), 14.13f, 0.02f);
    world.frame(0.2);  // 0.2 x 10 = 2, clamped to 1
    EXPECT_NEAR(headingOf(self->rotation()), 90.0f, 1e-3);
}

TEST_F(LookAtFixture, HoldsStillWithoutTargetOrAtTimeScaleZero) {
    world.time().setTimeScale(0);
    frames(10);
    EXPECT_NEAR(headingOf(self->rotation()), 0.0f, 1e-4);
    // Time runs again, so in the second half only the missing target can hold the turret still.
    world.time().setTimeScale(1);
    look->target = nullptr;
    frames(10);
    EXPECT_NEAR(headingOf(self->rotation()), 0.0f, 1e-4);
}

}  // namespace
}  // namespace wg
