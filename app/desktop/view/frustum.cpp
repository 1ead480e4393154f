/*
 * Extracts the six planes from a matrix and tests bounding spheres against them.
 */
#include "app/desktop/view/frustum.h"

namespace wg {

Frustum Frustum::fromViewProjection(const glm::mat4& m) {
    // glm indexes columns first, so a row is gathered across the four columns.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, which gives w + x >= 0 and w - x >= 0; likewise for y and z.
    f.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : f.planes) {
        float length = glm::length(glm::vec3(p));
        // Unit normals make the plane test a true distance, comparable with a radius.
        if (length > 0) p /= length;
    }
    return f;
}

bool Frustum::intersectsSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace wg
