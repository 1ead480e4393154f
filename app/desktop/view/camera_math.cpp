/*
 * Builds the view, projection, sky and shadow matrices from a camera's settings, replacing
 * degenerate input with usable values so that no division by zero reaches a matrix. The shadow
 * matrix undoes the camera's view matrix to find what the camera sees, then reuses the plain view
 * function for the light.
 */
#include "app/desktop/view/camera_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace wg {

glm::mat4 viewMatrix(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    glm::vec3 u = up;
    // Looking straight up or down: any up that is not along the view will do.
    if (glm::length(glm::cross(f, u)) < 1e-4f) u = glm::vec3(0, 0, 1);
    return glm::lookAtLH(position, position + f, u);
}

glm::mat4 viewMatrix(const SceneObject& eye) {
    return viewMatrix(eye.position(), eye.forward(), eye.up());
}

glm::mat4 projectionMatrix(const Camera& camera, float aspect) {
    float a = aspect > 0 ? aspect : 1.0f;
    float nearClip = std::max(camera.nearClip, 1e-3f);
    // The far plane stays at least 1% beyond the near one, since the projection divides by their
    // difference.
    float farClip = std::max(camera.farClip, nearClip * 1.01f);
    float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), a, nearClip, farClip);
}

glm::mat4 skyViewMatrix(const glm::mat4& view, float skyRotationDegrees) {
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
    // glm multiplies the new rotation on the right, so the sky turns about the world's y axis
    // before the camera's rotation applies.
    return glm::rotate(rotationOnly, glm::radians(skyRotationDegrees), glm::vec3(0, 1, 0));
}

glm::mat4 shadowViewProjection(const glm::mat4& cameraView, const Camera& camera, float aspect,
                               const glm::vec3& lightDirection, float distance, int mapSize,
                               float depthReach) {
    float a = aspect > 0 ? aspect : 1.0f;
    float nearClip = std::max(camera.nearClip, 1e-3f);
    // The upper bound repeats the 1.01 factor because std::clamp needs its low bound not to exceed
    // its high one.
    float farClip = std::clamp(distance, nearClip * 1.01f, std::max(camera.farClip, nearClip * 1.01f));
    float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    float tanX = tanY * a;
    // The sphere about the view's axis that holds both the near and the far rectangle.
    float farCorner2 = farClip * farClip * (1 + tanX * tanX + tanY * tanY);
    float nearCorner2 = nearClip * nearClip * (1 + tanX * tanX + tanY * tanY);
    // Unclamped, z is equally far from the near and far corners. With both tangents 1, near 1 and
    // far 3, the squares are 3 and 27, z is 6 clamped to 3, and the radius is sqrt(18).
    float z = std::clamp(0.5f * (farCorner2 - nearCorner2) / (farClip - nearClip), nearClip, farClip);
    float radius =
        std::sqrt(std::max(farCorner2 - 2 * z * farClip + z * z, nearCorner2 - 2 * z * nearClip + z * z));
    glm::mat4 eyeToWorld = glm::inverse(cameraView);
    glm::vec3 centre = glm::vec3(eyeToWorld * glm::vec4(0, 0, z, 1));

    glm::vec3 dir =
        glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    // The light's eye stays at the world origin, so the texel grid below does not shift with the
    // camera.
    glm::mat4 lightView = viewMatrix(glm::vec3(0), dir, glm::vec3(0, 1, 0));
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1));
    float texel = 2 * radius / float(std::max(mapSize, 1));
    // Snaps the centre down to a texel: at 0.1 units per texel, 3.27 becomes 3.2.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Only the side towards the light is extended, which keeps casters that stand outside the
    // sphere.
    glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           c.z - radius - depthReach, c.z + radius);
    return projection * lightView;
}

}  // namespace wg
