#pragma once
// Widget: a UI component with a layout rect (x, y, width, height) in a 1280 x 720 reference canvas,
// origin top left. The desktop scales the canvas to the window.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

inline constexpr glm::vec2 kCanvasSize{1280.0f, 720.0f};

enum class TextAlign { Left, Center, Right };
WG_ENUM(TextAlign, {"left", 0}, {"center", 1}, {"right", 2})

class Widget : public Component {
  public:
    glm::vec4 rect{0.0f, 0.0f, 160.0f, 40.0f};

    // Each widget's describe() starts with this, so that every widget reads "rect".
    template <class C>
    static void describeRect(Describe<C>& d) {
        d.field("rect", &Widget::rect);
    }
};

}  // namespace wg
