#pragma once
// The view's six clipping planes, for throwing away what the camera cannot see before it is drawn.
#include <array>
#include <glm/glm.hpp>

namespace wg {

struct Frustum {
    // Each plane as (normal, distance), normal pointing inwards: inside when dot(n, p) + d >= 0.
    std::array<glm::vec4, 6> planes{};

    // From a projection times view matrix with OpenGL's -1..1 clip depth.
    static Frustum fromViewProjection(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane (a sphere near a corner may pass).
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

}  // namespace wg
