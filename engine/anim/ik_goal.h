#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/codec.h"

namespace wg {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };
WG_ENUM(IkGoal, {"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3})

// One limb's goal as the last IK pass left it. The *Set flags say whether a target was given in
// the latest pass (they are cleared when a pass begins); weights carry over between passes.
struct IkGoalState {
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    bool positionSet = false;
    bool rotationSet = false;
};

}  // namespace wg
