/*
 * Picks the active cameras out of the world and turns a camera's fractional viewport rect into
 * whole framebuffer pixels.
 */
#include "app/desktop/view/camera_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace wg {

std::vector<Camera*> camerasInDrawOrder(const World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.findAllComponents<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

glm::ivec4 cameraViewport(const Camera& camera, glm::ivec2 framebuffer) {
    glm::vec4 r = camera.viewportRect;
    // A NaN or infinite edge becomes 0 here, because lround has no defined result for one.
    auto share = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    float x0 = share(r.x), y0 = share(r.y);
    float x1 = share(r.x + std::max(0.0f, r.z)), y1 = share(r.y + std::max(0.0f, r.w));
    // Edges are rounded, not sizes, so cameras that share an edge meet without a gap: in 101
    // pixels, two halves meet at 51 and are 51 and 50 wide.
    int left = static_cast<int>(std::lround(x0 * framebuffer.x));
    int bottom = static_cast<int>(std::lround(y0 * framebuffer.y));
    int right = static_cast<int>(std::lround(x1 * framebuffer.x));
    int top = static_cast<int>(std::lround(y1 * framebuffer.y));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

}  // namespace wg
