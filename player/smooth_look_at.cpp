#include "player/smooth_look_at.h"

#include "engine/core/world.h"
#include "player/camera_heading.h"

namespace wg {

namespace {

// Normalised linear interpolation, through the nearer of the two equivalent quaternions.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

// The rotation from `from` facing `at`, as SceneObject::lookAt would set it.
glm::quat lookRotation(const glm::vec3& from, const glm::vec3& at, const glm::quat& fallback) {
    glm::vec3 dir = at - from;
    if (glm::length(dir) < 1e-6f) return fallback;
    dir = glm::normalize(dir);
    glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAt(-dir, up);  // our forward is +Z, quatLookAt's is -Z
}

}  // namespace

void SmoothLookAt::onTick() {
    SceneObject* looked = target.get();
    if (!looked) return;
    SceneObject& self = object();
    glm::quat current = self.rotation();
    glm::quat wanted = lookRotation(self.position(), looked->position(), current);
    self.setRotation(nlerp(current, wanted, clamp01(world()->time().deltaTime() * 10.0f)));
}

}  // namespace wg
