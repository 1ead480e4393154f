#include "app/desktop/view/canvas_fit.h"

#include <algorithm>

#include "engine/ui/widget.h"

namespace wg {

CanvasFit CanvasFit::forWindow(glm::vec2 windowSize) {
    CanvasFit fit;
    glm::vec2 size = glm::max(windowSize, glm::vec2(1.0f));
    fit.scale = std::min(size.x / kCanvasSize.x, size.y / kCanvasSize.y);
    fit.offset = (size - kCanvasSize * fit.scale) * 0.5f;
    return fit;
}

glm::vec4 CanvasFit::toWindow(const glm::vec4& rect) const {
    return {offset.x + rect.x * scale, offset.y + rect.y * scale, rect.z * scale, rect.w * scale};
}

glm::vec2 CanvasFit::toCanvas(glm::vec2 windowPoint) const {
    return (windowPoint - offset) / scale;
}

}  // namespace wg
