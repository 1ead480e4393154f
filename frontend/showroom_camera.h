#pragma once
// The glide of a showroom camera towards the item on show, shared by the vehicle store and the
// jet selection: it ends 15 units behind the item's spot along its own view direction, raised by
// the offset, and keeps its rotation.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"

namespace wg::front {

inline constexpr float kShowroomDistance = 15.0f;
inline constexpr float kShowroomGlideRate = 5.0f;

inline void glideShowroomCamera(SceneObject& camera, const glm::vec3& itemPos, const glm::vec3& offset,
                                float deltaTime) {
    glm::vec3 goal = itemPos - camera.forward() * kShowroomDistance + offset;
    float t = std::clamp(kShowroomGlideRate * deltaTime, 0.0f, 1.0f);
    camera.setPosition(glm::mix(camera.position(), goal, t));
}

}  // namespace wg::front
