/*
 * Updates the speed first, then derives the steering lock and the turn from the new speed.
 */
#include "platform/vehicle/vehicle_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace wg {

namespace {
// Moves v towards 0 by amount, without crossing it.
float towardsZero(float v, float amount) {
    return v > 0 ? std::max(0.0f, v - amount) : std::min(0.0f, v + amount);
}
}  // namespace

float VehicleMotion::step(const DriveCommand& command, const VehicleTuning& tuning, float dt) {
    float throttle = std::clamp(command.throttle, -1.0f, 1.0f);
    // The handbrake overrides the throttle. Braking needs opposite signs, so it ends at exactly 0
    // and the next step can start reversing.
    if (command.handbrake)
        speed_ = towardsZero(speed_, tuning.handbrakeDeceleration * dt);
    else if (throttle * speed_ < 0.0f)
        speed_ = towardsZero(speed_, tuning.brakeDeceleration * std::fabs(throttle) * dt);
    else if (throttle != 0.0f)
        speed_ =
            std::clamp(speed_ + tuning.acceleration * throttle * dt, -tuning.reverseSpeed, tuning.maxSpeed);
    else
        speed_ = towardsZero(speed_, tuning.coastDeceleration * dt);

    float pace = tuning.maxSpeed > 0.0f ? std::min(std::fabs(speed_) / tuning.maxSpeed, 1.0f) : 0.0f;
    // At half of top speed with the defaults the lock is 30 * (1 - 0.7 * 0.5) = 19.5 degrees.
    float lock = tuning.maxSteerAngle * (1.0f - (1.0f - tuning.highSpeedSteer) * pace);
    steerAngle_ = std::clamp(command.steer, -1.0f, 1.0f) * lock;
    if (tuning.wheelBase <= 0.0f) return 0.0f;
    // The signed speed makes the heading turn the other way in reverse, and not at all at rest.
    float yawRate = speed_ / tuning.wheelBase * std::tan(glm::radians(steerAngle_));  // radians a second
    return glm::degrees(yawRate * dt);
}

}  // namespace wg
