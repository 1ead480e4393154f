#pragma once
// The UI canvas (1280 x 720, origin top left) fitted into a window of any size: one uniform scale,
// the spare width or height split evenly on both sides, so that widgets keep their shape.
#include <glm/glm.hpp>

namespace wg {

struct CanvasFit {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // window pixels before the canvas starts

    static CanvasFit forWindow(glm::vec2 windowSize);
    // Fitted into a part of the window (x, y, width, height in window pixels), such as what an
    // ad banner's strip leaves free.
    static CanvasFit forArea(const glm::vec4& area);
    // rect is x, y, width, height in canvas units; the result in window pixels.
    glm::vec4 toWindow(const glm::vec4& rect) const;
    glm::vec2 toCanvas(glm::vec2 windowPoint) const;
    glm::vec2 toWindow(glm::vec2 canvasPoint) const { return offset + canvasPoint * scale; }
};

// The part of a window that the interface lays out in: all of it less the strips that banners
// take at its top and bottom (heights in window pixels; at least one pixel row is left).
glm::vec4 safeArea(glm::vec2 windowSize, float topStrip, float bottomStrip);

}  // namespace wg
