/*
 * Starts a wait on each activation, then looks up the game manager and, if there is one, tells it
 * the level is complete.
 */
#include "mission/call_for_complete.h"

#include "level/game_manager.h"

namespace wg {

void CallForComplete::describe(Describe<CallForComplete>& d) {
    d.field("Delay", &CallForComplete::Delay);
}

void CallForComplete::onActivate() {
    startRoutine(CompleteAfterDelay());
}

TimedRoutine CallForComplete::CompleteAfterDelay() {
    co_await seconds(Delay);
    if (gameManager::instance) gameManager::instance->OnLevelComplete();
}

}  // namespace wg
