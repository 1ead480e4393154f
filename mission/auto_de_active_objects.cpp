/*
 * Starts one coroutine on the first tick that waits out the delay and then deactivates the listed
 * objects in list order, skipping empty references.
 */
#include "mission/auto_de_active_objects.h"

namespace wg {

void AutoDeActiveObjects::describe(Describe<AutoDeActiveObjects>& d) {
    d.field("ObjectsToActive", &AutoDeActiveObjects::ObjectsToActive);
    d.field("Delay", &AutoDeActiveObjects::Delay);
}

void AutoDeActiveObjects::onFirstTick() {
    startRoutine(waiting());
}

TimedRoutine AutoDeActiveObjects::waiting() {
    co_await seconds(Delay);
    for (auto& target : ObjectsToActive)
        if (target) target->setActive(false);
}

}  // namespace wg
