#pragma once
// Which cameras the window draws and where: every active, enabled camera, whatever its tag, in
// rising depth (cameras of the same depth in scene order), each into its own viewport rect.
#include <glm/glm.hpp>
#include <vector>

namespace wg {

class Camera;
class World;

std::vector<Camera*> camerasInDrawOrder(const World& world);
// The camera's viewport in framebuffer pixels (x, y from the bottom left, width, height), clipped
// to the framebuffer; width or height 0 when nothing of it is left.
glm::ivec4 cameraViewport(const Camera& camera, glm::ivec2 framebuffer);

}  // namespace wg
