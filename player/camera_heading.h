#pragma once
// Heading helpers shared by the chase cameras: headings are degrees about the world's vertical axis,
// 0 looking along +Z and 90 along +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wg {

// The heading of a rotation, read from its forward direction (pitch and roll do not change it).
float headingOf(const glm::quat& rotation);
// The forward direction of a turn of `heading` degrees about the vertical axis.
glm::vec3 headingForward(float heading);
// Moves from `from` towards `to` by the share t (clamped to 0..1), the short way around the circle.
float lerpHeading(float from, float to, float t);
float clamp01(float t);

// One step of a chase camera: its heading and height eased towards the target's, and where it stands.
struct ChaseStep {
    float heading;
    float height;
    glm::vec3 position;
};
ChaseStep chaseStep(const glm::vec3& cameraPosition, const glm::quat& cameraRotation,
                    const glm::vec3& targetPosition, const glm::quat& targetRotation, float distance,
                    float height, float rotationDamping, float heightDamping, float dt);

}  // namespace wg
