// The chase cameras in front of walls: a wall between camera and target pulls the camera in front of
// it at once, the followed object's own collider and triggers do not, and once the wall is gone the
// camera eases back out to the distance it would have had without it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/character/health.h"
#include "player/camera_follow_script.h"
#include "player/camera_heading.h"
#include "player/smooth_follow_camera.h"
#include "tests/player/camera_test_support.h"

namespace wg {
namespace {

struct Kind {
    const char* name;
    std::function<void(SceneObject& cam, SceneObject& target)> add;
};

const Kind kKinds[] = {
    {"CameraFollowScript",
     [](SceneObject& cam, SceneObject& target) {
         auto* s = cam.add<CameraFollowScript>();
         s->target = &target;
     }},
    {"SmoothFollowCamera",
     [](SceneObject& cam, SceneObject& target) {
         auto* s = cam.add<SmoothFollowCamera>();
         s->target = &target;
         s->distance = 10.0f;
     }},
};

// A target at the origin facing +Z, so the camera wants to stand at (0, 5, -10) (no damping).
struct WallRig : test::CameraWorld {
    SceneObject* target = world.createObject("Player");
    SceneObject* cam = world.createObject("Camera");

    explicit WallRig(const Kind& kind) {
        installPhysics(world);
        cam->setPosition({0, 5, -10});
        kind.add(*cam, *target);
        auto* body = target->add<BoxCollider>();  // the target's own body never counts as a wall
        body->size = {1, 2, 1};
        body->rebuild();
    }
    // A wall across the way back, its near face `z` behind the target.
    SceneObject* wall(float z, bool trigger = false, bool character = false) {
        SceneObject* w = world.createObject("Wall");
        w->setPosition({0, 2, z - 0.5f});
        auto* box = w->add<BoxCollider>();
        box->size = {20, 20, 1};
        box->isTrigger = trigger;
        box->rebuild();
        if (character) w->add<Health>();
        return w;
    }
    float distanceFromPivot() const {
        return glm::length(cam->position() - (target->position() + glm::vec3(0, 1, 0)));
    }
};

TEST(CameraClearance, StandsAtTheWantedPlaceWhenNothingIsInTheWay) {
    struct Case {
        const char* what;
        bool wall, trigger, character;
    } cases[] = {{"open ground", false, false, false},
                 {"a trigger behind", true, true, false},
                 {"a character passing behind", true, false, true}};
    for (const Kind& kind : kKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            WallRig f(kind);
            if (c.wall) f.wall(-4.0f, c.trigger, c.character);
            f.frames(3);
            glm::vec3 p = f.cam->position();
            EXPECT_NEAR(p.x, 0, 1e-4);
            EXPECT_NEAR(p.y, 5, 1e-4);
            EXPECT_NEAR(p.z, -10, 1e-4);
        }
}

TEST(CameraClearance, PullsInFrontOfAWallAtOnceAndEasesBackOut) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        WallRig f(kind);
        SceneObject* wall = f.wall(-4.0f);
        f.frames(1);
        // On the first frame already in front of the wall, still aiming at the target.
        EXPECT_GT(f.cam->position().z, -4.0f);
        EXPECT_LT(f.cam->position().z, -3.0f);
        EXPECT_GT(glm::dot(f.cam->forward(), glm::normalize(f.target->position() - f.cam->position())),
                  0.999f);
        f.frames(30);
        EXPECT_GT(f.cam->position().z, -4.0f);

        wall->setActive(false);
        float previous = f.distanceFromPivot();
        f.frames(1);
        float afterOne = f.distanceFromPivot();
        EXPECT_GT(afterOne, previous);
        EXPECT_LT(afterOne, previous + 1.0f);  // eases, no jump back
        f.frames(240);
        glm::vec3 p = f.cam->position();
        EXPECT_NEAR(p.y, 5, 1e-3);
        EXPECT_NEAR(p.z, -10, 1e-3);
    }
}

TEST(CameraClearance, APullInLeavesTheEasedHeightAlone) {
    // With height damping the camera climbs towards its height; a wall on the way must not change
    // where the climb stands once the camera is back out.
    auto climbAfter = [](bool withWall) {
        WallRig f(kKinds[0]);
        f.cam->get<CameraFollowScript>()->heightDamping = 1.0f;
        f.cam->setPosition({0, 1, -10});
        SceneObject* wall = withWall ? f.wall(-4.0f) : nullptr;
        f.frames(20);
        if (wall) wall->setActive(false);
        f.frames(400);
        return f.cam->position();
    };
    glm::vec3 open = climbAfter(false), walled = climbAfter(true);
    EXPECT_NEAR(walled.y, open.y, 1e-3);
    EXPECT_NEAR(walled.z, open.z, 1e-3);
}

}  // namespace
}  // namespace wg
