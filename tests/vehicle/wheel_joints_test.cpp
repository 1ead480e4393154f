// The wheel joints of a vehicle: rolled by the distance its object travels along its heading,
// the front ones steered by the vehicle controller's angle, and no jump counted on re-entry.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_joints.h"

namespace wg {
namespace {

struct WheelRig {
    World world;
    Physics& physics = installPhysics(world);
    SceneObject* car = nullptr;
    WheelJoints* wheels = nullptr;

    WheelRig() {
        installEngineServices(world);
        car = world.createObject("Vehicle");
        car->setPosition({0, 0.5f, 0});
        wheels = car->add<WheelJoints>();
        wheels->wheelRadius = 0.4f;
        world.frame(1.0 / 60);
    }
    glm::quat rotationOf(const std::string& joint) const {
        for (const JointRotation& r : wheels->jointRotations())
            if (r.joint == joint) return r.rotation;
        ADD_FAILURE() << "no rotation for " << joint;
        return {};
    }
};

// Where a wheel's top point (model space, +y up, +z the front) is carried by its joint's turn.
glm::vec3 topOf(const glm::quat& q) {
    return q * glm::vec3(0, 1, 0);
}

TEST(WheelJoints, DrivingOneCircumferenceTurnsEveryWheelOnceRound) {
    WheelRig rig;
    const float circumference = glm::two_pi<float>() * rig.wheels->wheelRadius;
    struct Step {
        float share;     // of the circumference, from the start
        glm::vec3 top;   // where the wheel's top point is then
    };
    const Step steps[] = {{0.25f, {0, 0, 1}}, {0.5f, {0, -1, 0}}, {0.75f, {0, 0, -1}}, {1.0f, {0, 1, 0}}};
    float done = 0;
    for (const Step& s : steps) {
        // Two frames a quarter: the roll adds up across frames.
        for (int half = 0; half < 2; ++half) {
            done += 0.125f;
            rig.car->setPosition({0, 0.5f, done * circumference});
            rig.world.frame(1.0 / 60);
        }
        for (const char* joint : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            glm::vec3 top = topOf(rig.rotationOf(joint));
            EXPECT_NEAR(glm::distance(top, s.top), 0.0f, 1e-3f) << joint << " at " << s.share << " of a turn";
        }
    }
    EXPECT_NEAR(std::fabs(std::remainder(rig.wheels->roll(), glm::two_pi<float>())), 0.0f, 1e-3f);

    // Backing up turns them the other way; moving sideways (pushed, not driven) does not roll them.
    rig.car->setPosition({3.0f, 0.5f, circumference * 0.75f});
    rig.world.frame(1.0 / 60);
    EXPECT_NEAR(glm::distance(topOf(rig.rotationOf("WheelRL")), glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
}

TEST(WheelJoints, TheHeadingDecidesWhatCountsAsForward) {
    WheelRig rig;
    rig.car->setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));  // facing +x
    rig.world.frame(1.0 / 60);
    glm::vec3 start = rig.car->position();
    rig.car->setPosition(start + rig.car->forward() * (glm::half_pi<float>() * rig.wheels->wheelRadius));
    rig.world.frame(1.0 / 60);
    EXPECT_NEAR(rig.wheels->roll(), glm::half_pi<float>(), 1e-3f);
}

TEST(WheelJoints, GettingBackInDoesNotRollTheWheelsByTheJump) {
    WheelRig rig;
    rig.car->setActive(false);
    rig.world.frame(1.0 / 60);
    rig.car->setPosition({0, 0.5f, 40});
    rig.car->setActive(true);
    rig.world.frame(1.0 / 60);
    rig.world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.wheels->roll(), 0.0f);
}

// With the controller steering right the front wheels turn about their upright axis (their front
// towards the world's right, the model's -x) while the rear ones stay straight.
TEST(WheelJoints, SteeringTurnsTheFrontWheelsOnly) {
    WheelRig rig;
    BoxCollider* floor = rig.world.createObject("Floor")->add<BoxCollider>();
    floor->object().setPosition({0, -0.5f, 0});
    floor->size = {200, 1, 200};
    floor->rebuild();
    rig.car->add<RigidBody>()->isKinematic = true;
    VehicleController* vehicle = rig.car->add<VehicleController>();
    Input* input = rig.world.service<Input>();
    input->setAxis("Horizontal", 1);
    for (int k = 0; k < 10; ++k) rig.world.frame(1.0 / 60);
    ASSERT_GT(vehicle->steerAngle(), 20.0f) << "at rest the lock is nearly full";
    EXPECT_FLOAT_EQ(rig.wheels->steerAngle(), vehicle->steerAngle());
    for (const char* joint : {"WheelFL", "WheelFR"}) {
        glm::vec3 front = rig.rotationOf(joint) * glm::vec3(0, 0, 1);
        EXPECT_LT(front.x, -0.3f) << joint << " points to the right";
        EXPECT_NEAR(front.y, 0.0f, 1e-4f) << joint;
    }
    for (const char* joint : {"WheelRL", "WheelRR"}) {
        glm::vec3 front = rig.rotationOf(joint) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(front.x, 0.0f, 1e-4f) << joint << " stays straight";
    }
    input->setAxis("Horizontal", 0);
    rig.world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.wheels->steerAngle(), 0.0f);
}

}  // namespace
}  // namespace wg
