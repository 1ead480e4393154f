#pragma once
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace wg {

class Button : public Widget {
  public:
    bool interactable = true;
    glm::vec4 color{1.0f};
    std::string sprite;
    EventList onClick;

    // Interactable (itself and every UiGroup above it), enabled, and its object active in the scene.
    bool clickable() const;
    // Runs the click events when clickable; returns whether they ran. A click made by a handler of
    // this button's own click events is refused with a log line (see refuseReentry).
    bool click();

    static void describe(Describe<Button>& d) {
        describeRect(d);
        d.field("interactable", &Button::interactable);
        d.field("color", &Button::color);
        d.field("sprite", &Button::sprite);
        d.field("onClick", &Button::onClick);
    }
};

}  // namespace wg
