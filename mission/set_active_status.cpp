/*
 * Waits once in a coroutine and then switches its own object by two flags; with neither set,
 * nothing changes.
 */
#include "mission/set_active_status.h"

namespace wg {

void SetActiveStatus::describe(Describe<SetActiveStatus>& d) {
    d.field("SetActiveTrue", &SetActiveStatus::SetActiveTrue);
    d.field("SetActiveFalse", &SetActiveStatus::SetActiveFalse);
    d.field("Delay", &SetActiveStatus::Delay);
}

void SetActiveStatus::onFirstTick() {
    startRoutine(OnStatusUpdate());
}

TimedRoutine SetActiveStatus::OnStatusUpdate() {
    co_await seconds(Delay);
    // Read after the wait, so a flag changed in the meantime still counts.
    if (SetActiveTrue)
        object().setActive(true);
    else if (SetActiveFalse)
        object().setActive(false);
}

}  // namespace wg
