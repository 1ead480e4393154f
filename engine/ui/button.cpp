/*
 * A click must pass clickable() and then the re-entry guard before any binding runs; a refused
 * click returns false.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_group.h"

namespace wg {

bool Button::clickable() const {
    return interactable && isActiveAndEnabled() && groupsInteractable(object());
}

bool Button::click() {
    if (!clickable()) return false;
    if (refuseReentry(onClick, *this, "a click")) return false;
    invoke(onClick);
    return true;
}

}  // namespace wg
