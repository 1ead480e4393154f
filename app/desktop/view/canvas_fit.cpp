/*
 * Maps between window pixels and canvas units through one scale and offset, and works out the area
 * that banner strips leave free.
 */
#include "app/desktop/view/canvas_fit.h"

#include <algorithm>

#include "engine/ui/widget.h"

namespace wg {

CanvasFit CanvasFit::forWindow(glm::vec2 windowSize) {
    return forArea({0.0f, 0.0f, windowSize.x, windowSize.y});
}

CanvasFit CanvasFit::forArea(const glm::vec4& area) {
    CanvasFit fit;
    glm::vec2 size = glm::max(glm::vec2(area.z, area.w), glm::vec2(1.0f));
    // The tighter axis decides: a 1600 x 720 window gives min(1.25, 1) = 1 and an x offset of 160.
    fit.scale = std::min(size.x / kCanvasSize.x, size.y / kCanvasSize.y);
    fit.offset = glm::vec2(area.x, area.y) + (size - kCanvasSize * fit.scale) * 0.5f;
    return fit;
}

glm::vec4 safeArea(glm::vec2 windowSize, float topStrip, float bottomStrip) {
    float height = std::max(windowSize.y, 1.0f);
    float top = std::clamp(topStrip, 0.0f, height - 1.0f);
    // The top strip is served first: in a height of 100, strips of 80 and 50 become 80 and 19,
    // leaving one row.
    float bottom = std::clamp(bottomStrip, 0.0f, height - 1.0f - top);
    return {0.0f, top, windowSize.x, height - top - bottom};
}

glm::vec4 CanvasFit::toWindow(const glm::vec4& rect) const {
    return {offset.x + rect.x * scale, offset.y + rect.y * scale, rect.z * scale, rect.w * scale};
}

glm::vec2 CanvasFit::toCanvas(glm::vec2 windowPoint) const {
    return (windowPoint - offset) / scale;
}

}  // namespace wg
