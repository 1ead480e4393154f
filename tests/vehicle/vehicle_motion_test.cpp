// The car's speed and turn: accelerating to its top speed, braking to a stop before reversing,
// rolling out, the handbrake, and the bicycle-model turn.
#include "platform/vehicle/vehicle_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

namespace wg {
namespace {

constexpr float kStep = 0.02f;

float drive(VehicleMotion& m, const DriveCommand& c, float seconds, const VehicleTuning& t = {}) {
    float turned = 0;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) turned += m.step(c, t, kStep);
    return turned;
}

TEST(VehicleMotionSpeed, AcceleratesToTopSpeedAndRollsOut) {
    VehicleMotion m;
    drive(m, {1, 0, false}, 1);
    EXPECT_NEAR(m.speed(), 8.0f, 1e-3);
    drive(m, {1, 0, false}, 5);
    EXPECT_FLOAT_EQ(m.speed(), 20.0f);
    drive(m, {0, 0, false}, 2);
    EXPECT_NEAR(m.speed(), 14.0f, 1e-3);
    drive(m, {0, 0, false}, 10);
    EXPECT_EQ(m.speed(), 0.0f);  // stops, never rolls backwards
}

TEST(VehicleMotionSpeed, BrakesToAStopBeforeReversing) {
    VehicleMotion m;
    drive(m, {1, 0, false}, 1);  // 8 forward
    drive(m, {-1, 0, false}, 0.4f);
    EXPECT_NEAR(m.speed(), 0.0f, 1e-3);  // 20 a second of braking
    drive(m, {-1, 0, false}, 0.5f);
    EXPECT_NEAR(m.speed(), -4.0f, 1e-3);
    drive(m, {-1, 0, false}, 5);
    EXPECT_FLOAT_EQ(m.speed(), -6.0f);
}

TEST(VehicleMotionSpeed, HandbrakeStopsHardest) {
    VehicleMotion m;
    drive(m, {1, 0, false}, 2);  // 16
    drive(m, {1, 0, true}, 0.5f);
    EXPECT_NEAR(m.speed(), 1.0f, 1e-3);
}

TEST(VehicleMotionTurn, TurnsWithSpeedAndLockAndNotAtRest) {
    VehicleMotion m;
    EXPECT_EQ(drive(m, {0, 1, false}, 1), 0.0f);
    VehicleTuning t;
    t.highSpeedSteer = 1;  // the plain bicycle model: full lock at any speed
    t.acceleration = 10;
    drive(m, {1, 0, false}, 1, t);  // 10 a second
    t.acceleration = 0;
    float turned = drive(m, {1, 1, false}, 1, t);
    float expected = glm::degrees(10.0f / 2.6f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(turned, expected, 0.05f);
    EXPECT_NEAR(drive(m, {1, -0.5f, false}, 1, t),
                -glm::degrees(10.0f / 2.6f * std::tan(glm::radians(15.0f))), 0.05f);
    EXPECT_FLOAT_EQ(m.steerAngle(), -15.0f);
}

TEST(VehicleMotionTurn, TheLockNarrowsWithSpeed) {
    VehicleTuning t;  // full lock 30, 30 % of it at the top speed of 20
    VehicleMotion m;
    m.step({0, 1, false}, t, kStep);
    EXPECT_FLOAT_EQ(m.steerAngle(), 30.0f);
    drive(m, {1, 0, false}, 5, t);
    ASSERT_FLOAT_EQ(m.speed(), 20.0f);
    m.step({1, 1, false}, t, kStep);
    EXPECT_NEAR(m.steerAngle(), 9.0f, 1e-4);
    VehicleMotion half;
    t.acceleration = 10;
    drive(half, {1, 0, false}, 1, t);  // 10: half the top speed
    t.acceleration = 0;                // throttle held, so it neither gains nor rolls out
    half.step({1, -1, false}, t, kStep);
    EXPECT_NEAR(half.steerAngle(), -30.0f * 0.65f, 0.05f);
}

}  // namespace
}  // namespace wg
