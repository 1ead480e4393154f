/*
 * Turns the scene-set status into one delayed call on the game manager, made from a coroutine
 * started at the first tick.
 */
#include "mission/auto_fail_or_complete.h"

#include "level/game_manager.h"

namespace wg {

void AutoFailOrComplete::describe(Describe<AutoFailOrComplete>& d) {
    d.field("Delay", &AutoFailOrComplete::Delay);
    d.field("status", &AutoFailOrComplete::status);
}

void AutoFailOrComplete::onFirstTick() {
    // A status outside the two enumerators starts no routine, so the else in ReportAfterDelay can
    // only mean failure.
    if (status == Status::LevelCompleteCall || status == Status::LevelFailCall)
        startRoutine(ReportAfterDelay(status));
}

TimedRoutine AutoFailOrComplete::ReportAfterDelay(Status report) {
    co_await seconds(Delay);
    gameManager* manager = gameManager::instance.get();
    if (!manager) co_return;
    if (report == Status::LevelCompleteCall)
        manager->OnLevelComplete();
    else
        manager->OnLevelFail();
}

}  // namespace wg
