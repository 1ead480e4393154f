#include "platform/vehicle/wheel_joints.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/vehicle/vehicle_controller.h"

namespace wg {

void WheelJoints::onLateTick() {
    SceneObject& self = object();
    glm::vec3 now = self.position();
    if (placed_ && wheelRadius > 0.0f) {
        glm::vec3 f = self.forward();
        glm::vec2 flat(f.x, f.z);
        float along = glm::length(flat) > 1e-6f ? glm::dot(glm::vec2(now.x - last_.x, now.z - last_.z),
                                                           glm::normalize(flat))
                                                : 0.0f;
        // Kept within one turn, so a long drive does not lose the float's precision.
        roll_ = std::fmod(roll_ + along / wheelRadius, glm::two_pi<float>());
    }
    last_ = now;
    placed_ = true;
    const VehicleController* controller = self.get<VehicleController>();
    steerAngle_ = controller ? controller->steerAngle() : 0.0f;
    rebuildRotations();
}

// glTF models are right-handed and mirrored across x into the world: rolling towards the model's
// front (+z) is a positive turn about x, and steering to the world's right a negative one about y.
void WheelJoints::rebuildRotations() {
    glm::quat rolled = glm::angleAxis(roll_, glm::vec3(1, 0, 0));
    glm::quat steered = glm::angleAxis(-glm::radians(steerAngle_), glm::vec3(0, 1, 0));
    rotations_.resize(wheels.size());
    for (size_t w = 0; w < wheels.size(); ++w) {
        bool front = std::find(frontWheels.begin(), frontWheels.end(), wheels[w]) != frontWheels.end();
        rotations_[w].joint = wheels[w];
        rotations_[w].rotation = front ? steered * rolled : rolled;
    }
}

}  // namespace wg
