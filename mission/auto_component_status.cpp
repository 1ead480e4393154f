/*
 * Switches the object's own animator on or off once, after a delay counted from the first tick.
 */
#include "mission/auto_component_status.h"

#include "engine/anim/anim_params.h"

namespace wg {

void AutoComponentStatus::describe(Describe<AutoComponentStatus>& d) {
    d.field("delay", &AutoComponentStatus::delay);
    d.field("DoActive", &AutoComponentStatus::DoActive);
    d.field("DoDeactive", &AutoComponentStatus::DoDeactive);
}

void AutoComponentStatus::onFirstTick() {
    startRoutine(waitForDelay());
}

TimedRoutine AutoComponentStatus::waitForDelay() {
    co_await seconds(delay);
    // Looked up after the wait, so an animator added meanwhile is found.
    AnimParams* animator = object().get<AnimParams>();
    if (!animator) co_return;
    if (DoActive) animator->setEnabled(true);
    // Runs last, so off wins when both flags are set.
    if (DoDeactive) animator->setEnabled(false);
}

}  // namespace wg
