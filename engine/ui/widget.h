#pragma once
// Widget: a UI component with a layout rect (x, y, width, height) in a 1280 x 720 reference canvas,
// origin top left. The desktop scales the canvas to the window.
//
// The rect is placed where the widget's object stands: it is shifted by the object's world position
// (x to the right, y up, one unit a canvas pixel), so moving a parent object, such as the level
// selection's scrolling strip, moves the widgets under it. Objects of a canvas usually stand at 0.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

inline constexpr glm::vec2 kCanvasSize{1280.0f, 720.0f};

enum class TextAlign { Left, Center, Right };
WG_ENUM(TextAlign, {"left", 0}, {"center", 1}, {"right", 2})

class Widget : public Component {
  public:
    glm::vec4 rect{0.0f, 0.0f, 160.0f, 40.0f};

    // The rect in the canvas, shifted by the object's position.
    glm::vec4 canvasRect() const {
        glm::vec3 at = object().position();
        return {rect.x + at.x, rect.y - at.y, rect.z, rect.w};
    }

    // Each widget's describe() starts with this, so that every widget reads "rect".
    template <class C>
    static void describeRect(Describe<C>& d) {
        d.field("rect", &Widget::rect);
    }
};

}  // namespace wg
