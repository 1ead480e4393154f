#include "app/desktop/view/camera_math.h"

#include <algorithm>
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
    float farClip = std::max(camera.farClip, nearClip * 1.01f);
    float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), a, nearClip, farClip);
}

glm::mat4 skyViewMatrix(const glm::mat4& view, float skyRotationDegrees) {
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
    return glm::rotate(rotationOnly, glm::radians(skyRotationDegrees), glm::vec3(0, 1, 0));
}

}  // namespace wg
