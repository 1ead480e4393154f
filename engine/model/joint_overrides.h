#pragma once
// Joint overrides: a component on a drawn model's object (or one of its parents) that sets some of
// the model's nodes' local rotations from the game, over whatever the clip poses (a vehicle's
// wheels rolling with its motion, a turret aimed at its target). The desktop's model drawing
// applies them before skinning; the headless build only computes them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace wg {

struct JointRotation {
    std::string joint;  // the model's node name
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // replaces the node's local rotation
};

class JointOverrides {
  public:
    virtual ~JointOverrides() = default;
    virtual const std::vector<JointRotation>& jointRotations() const = 0;
};

}  // namespace wg
