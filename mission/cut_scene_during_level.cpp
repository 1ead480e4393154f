/*
 * Steps the mission sequence from a coroutine: the number rises first, and the stage switch
 * follows 3 + 1 = 4 seconds later.
 */
#include "mission/cut_scene_during_level.h"

#include "level/game_manager.h"
#include "mission/mission_controller.h"

namespace wg {

void CutSceneDuringLevel::onFirstTick() {
    if (!MissionController::instance) return;
    startRoutine(StageSwitch());
    if (gameManager* manager = gameManager::instance.get())
        if (SceneObject* vehicleHud = manager->VehicleHud.get()) vehicleHud->setActive(false);
}

TimedRoutine CutSceneDuringLevel::StageSwitch() {
    // onFirstTick has tested the controller before starting this routine; after the waits it is
    // tested afresh.
    MissionController::instance->MissionNum += 1;
    co_await seconds(3);
    if (gameManager::instance) gameManager::instance->FadingImg();
    co_await seconds(1);
    if (MissionController::instance) MissionController::instance->OnMissionStart();
}

}  // namespace wg
