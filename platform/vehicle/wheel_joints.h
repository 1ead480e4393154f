#pragma once
// WheelJoints: turns a vehicle model's wheel joints with the vehicle. Each frame, after the ticks
// and the physics have moved it, the distance its object travelled along its heading (negative
// backwards) over the wheel radius adds to every wheel's roll, about the joint's x axis; the front
// wheels also steer about y by the VehicleController's steering angle (none without a controller).
// The rotations are read by the model drawing as joint overrides; headless they are only worked
// out. A vehicle that is switched off and on again (getting in and out) does not count the jump.
#include <string>
#include <vector>

#include "engine/core/script_component.h"
#include "engine/model/joint_overrides.h"
#include "engine/reflect/describe.h"

namespace wg {

class WheelJoints : public ScriptComponent, public JointOverrides {
  public:
    std::vector<std::string> wheels{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    std::vector<std::string> frontWheels{"WheelFL", "WheelFR"};  // steered; also listed in wheels
    float wheelRadius = 0.42f;

    static void describe(Describe<WheelJoints>& d) {
        d.field("wheels", &WheelJoints::wheels);
        d.field("frontWheels", &WheelJoints::frontWheels);
        d.field("wheelRadius", &WheelJoints::wheelRadius);
        d.field("roll", &WheelJoints::roll_);
        d.field("steerAngle", &WheelJoints::steerAngle_);
    }

    void onActivate() override { placed_ = false; }
    void onLateTick() override;

    float roll() const { return roll_; }              // radians, forward positive, within one turn
    float steerAngle() const { return steerAngle_; }  // degrees, positive to the right
    const std::vector<JointRotation>& jointRotations() const override { return rotations_; }

  private:
    void rebuildRotations();

    float roll_ = 0.0f;
    float steerAngle_ = 0.0f;
    bool placed_ = false;
    glm::vec3 last_{0.0f};
    std::vector<JointRotation> rotations_;
};

}  // namespace wg
