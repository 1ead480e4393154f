#pragma once
// The UI canvas (1280 x 720, origin top left) fitted into a window of any size: one uniform scale,
// the spare width or height split evenly on both sides, so that widgets keep their shape.
#include <glm/glm.hpp>

namespace wg {

struct CanvasFit {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // window pixels before the canvas starts

    static CanvasFit forWindow(glm::vec2 windowSize);
    // rect is x, y, width, height in canvas units; the result in window pixels.
    glm::vec4 toWindow(const glm::vec4& rect) const;
    glm::vec2 toCanvas(glm::vec2 windowPoint) const;
    glm::vec2 toWindow(glm::vec2 canvasPoint) const { return offset + canvasPoint * scale; }
};

}  // namespace wg
