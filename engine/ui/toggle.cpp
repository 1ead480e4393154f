/*
 * Stores the new state before raising the event, so handlers read it; setting the current state
 * again does nothing.
 */
#include "engine/ui/toggle.h"

namespace wg {

bool Toggle::setIsOn(bool on) {
    if (on == isOn) return false;
    if (refuseReentry(onValueChanged, *this, "a change")) return false;
    isOn = on;
    invoke(onValueChanged, Json(on));
    return true;
}

}  // namespace wg
