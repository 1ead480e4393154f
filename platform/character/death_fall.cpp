#include "platform/character/death_fall.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"

namespace wg {

float DeathFall::eased(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

void DeathFall::advance(SceneObject& body, float dt) {
    if (!falling() || !(dt > 0)) return;
    const float before = eased(progress());
    elapsed_ = std::min(elapsed_ + dt, kDuration);
    const float step = (eased(progress()) - before) * kAngle;
    // Backwards: the head goes towards -z of the character, turning about its own x axis.
    const glm::quat turn = glm::angleAxis(-step, glm::vec3(1, 0, 0));
    for (const auto& child : body.children()) {
        child->setLocalPosition(turn * child->localPosition());
        child->setLocalRotation(turn * child->localRotation());
    }
}

}  // namespace wg
