/*
 * Turns rotations into level headings and eases a chase camera by them. chaseStep reads both
 * headings, blends heading and height separately, then places the camera behind the target from
 * the blended values.
 */
#include "player/camera_heading.h"

#include <cmath>

namespace wg {

float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

float headingOf(const glm::quat& rotation) {
    glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    // Looking straight up or down, the up direction shows where the object faces.
    if (f.x * f.x + f.z * f.z < 1e-10f) f = rotation * glm::vec3(0, f.y > 0 ? -1 : 1, 0);
    return glm::degrees(std::atan2(f.x, f.z));
}

glm::vec3 headingForward(float heading) {
    float r = glm::radians(heading);
    return {std::sin(r), 0.0f, std::cos(r)};
}

float lerpHeading(float from, float to, float t) {
    // fmod keeps the sign of the difference, so both adjustments are needed to get the short way
    // round. From 350 to 10, -340 becomes 20, and t 0.5 returns 360, not wrapped to 0.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * clamp01(t);
}

ChaseStep chaseStep(const glm::vec3& cameraPosition, const glm::quat& cameraRotation,
                    const glm::vec3& targetPosition, const glm::quat& targetRotation, float distance,
                    float height, float rotationDamping, float heightDamping, float dt) {
    float wantedHeading = headingOf(targetRotation);
    float wantedHeight = targetPosition.y + height;
    ChaseStep s;
    // With damping 3 and dt 0.02 this turns 6% of the way; damping 0 keeps the camera's heading.
    s.heading = lerpHeading(headingOf(cameraRotation), wantedHeading, rotationDamping * dt);
    s.height = glm::mix(cameraPosition.y, wantedHeight, clamp01(heightDamping * dt));
    s.position = targetPosition - headingForward(s.heading) * distance;
    s.position.y = s.height;
    return s;
}

}  // namespace wg
