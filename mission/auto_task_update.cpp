/*
 * Schedules a delayed call to TaskUpdater, which scenes can also call directly, to move the task
 * controller on by one.
 */
#include "mission/auto_task_update.h"

#include "mission/task_controller.h"

namespace wg {

void AutoTaskUpdate::describe(Describe<AutoTaskUpdate>& d) {
    d.field("Delay", &AutoTaskUpdate::Delay);
    d.field("IsOnce", &AutoTaskUpdate::IsOnce);
    d.method("TaskUpdater", &AutoTaskUpdate::TaskUpdater);
}

void AutoTaskUpdate::onFirstTick() {
    invokeAfter("TaskUpdater", Delay, [this] { TaskUpdater(); });
}

void AutoTaskUpdate::TaskUpdater() {
    if (IsOnce) return;
    if (TaskController::instance) TaskController::instance->TaskUpdate(1);
    // Set even when no controller was found, so a later call does not try again.
    IsOnce = true;
}

}  // namespace wg
