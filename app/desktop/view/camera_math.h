#pragma once
// The camera's matrices for the OpenGL renderer. The scene is left-handed (x right, y up, z forward),
// so the left-handed view and projection keep the picture unmirrored.
#include <glm/glm.hpp>

namespace wg {

class Camera;
class SceneObject;

// World to eye space for an eye at position looking along forward.
glm::mat4 viewMatrix(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
glm::mat4 viewMatrix(const SceneObject& eye);
// Eye to clip space with OpenGL's -1..1 depth. A non-positive aspect is read as 1.
glm::mat4 projectionMatrix(const Camera& camera, float aspect);
// The sky's view: the camera's rotation only, turned about y by the sky's rotation (degrees).
glm::mat4 skyViewMatrix(const glm::mat4& view, float skyRotationDegrees);

// The directional light's view and projection for one shadow map that covers the camera's view
// from its near plane out to distance (or its far plane, if nearer). The map is a square around
// the sphere that holds that part of the view, moved in whole texels so that shadow edges do not
// crawl as the camera moves; casters up to depthReach metres towards the light are kept (the top of
// a tall tree in the afternoon sun is about 15 m along its ray).
glm::mat4 shadowViewProjection(const glm::mat4& cameraView, const Camera& camera, float aspect,
                               const glm::vec3& lightDirection, float distance, int mapSize,
                               float depthReach = 30.0f);

}  // namespace wg
