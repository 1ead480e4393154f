/*
 * Each activation starts a coroutine that waits out the delay and then reports completion to the
 * game manager, if one exists by then.
 */
#include "mission/auto_level_complete.h"

#include "level/game_manager.h"

namespace wg {

void AutoLevelComplete::describe(Describe<AutoLevelComplete>& d) {
    d.field("Delay", &AutoLevelComplete::Delay);
}

void AutoLevelComplete::onActivate() {
    startRoutine(CompleteAfterDelay());
}

TimedRoutine AutoLevelComplete::CompleteAfterDelay() {
    co_await seconds(Delay);
    if (gameManager::instance) gameManager::instance->OnLevelComplete();
}

}  // namespace wg
