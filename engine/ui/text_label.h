/*
 * Holds a label's text, size, colour and alignment as plain data, which describe() exposes as
 * scene fields after the rect shared by all widgets.
 */
#pragma once
#include <string>

#include "engine/ui/widget.h"

namespace wg {

class TextLabel : public Widget {
  public:
    std::string text;
    float fontSize = 24.0f;  // reference-canvas pixels
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Left;

    static void describe(Describe<TextLabel>& d) {
        describeRect(d);
        d.field("text", &TextLabel::text);
        d.field("fontSize", &TextLabel::fontSize);
        d.field("color", &TextLabel::color);
        d.field("alignment", &TextLabel::alignment);
    }
};

}  // namespace wg
