#pragma once
// VehicleMotion: the car's speed along its heading and its turn, a bicycle model with one steered
// axle. Throttle against the direction of travel brakes down to a stop before it reverses; with no
// throttle the car rolls to a stop; the handbrake stops it hardest. The lock narrows with speed,
// from full at rest to highSpeedSteer of it at top speed.
#include "platform/vehicle/drive_command.h"

namespace wg {

struct VehicleTuning {
    float maxSpeed = 20.0f;           // forward, units per second
    float reverseSpeed = 6.0f;        // backward, units per second
    float acceleration = 8.0f;        // units per second squared at full throttle
    float brakeDeceleration = 20.0f;  // at full throttle against the motion
    float handbrakeDeceleration = 30.0f;
    float coastDeceleration = 3.0f;  // rolling, with no throttle
    float maxSteerAngle = 30.0f;     // degrees of the front wheels at full lock
    float wheelBase = 2.6f;          // between the axles, units
    float highSpeedSteer = 0.3f;  // share of the full lock left at top speed, for a car that stays drivable
};

class VehicleMotion {
  public:
    // Advances by dt seconds; returns the heading change in degrees (positive turns right).
    float step(const DriveCommand& command, const VehicleTuning& tuning, float dt);

    float speed() const { return speed_; }
    float steerAngle() const { return steerAngle_; }
    void stop() { speed_ = 0.0f; }

  private:
    float speed_ = 0.0f;  // signed, along the heading
    float steerAngle_ = 0.0f;
};

}  // namespace wg
