/*
 * Binds the task and completion script classes to the names under which scenes refer to them, by
 * adding each to the registry it is handed.
 */
#include "mission/register_mission.h"

#include "mission/auto_fail_or_complete.h"
#include "mission/auto_level_complete.h"
#include "mission/auto_task_update.h"
#include "mission/call_for_complete.h"
#include "mission/cut_scene_during_level.h"
#include "mission/mission_controller.h"
#include "mission/task_controller.h"
#include "mission/text_typer.h"

namespace wg {

// Each string must match what the scene files contain; changing one would leave scenes that use
// the old name without their type.
void registerMissionScripts(TypeRegistry& registry) {
    registry.add<TaskController>("TaskController");
    registry.add<AutoTaskUpdate>("AutoTaskUpdate");
    registry.add<MissionController>("MissionController");
    registry.add<TextTyper>("TextTyper");
    registry.add<AutoLevelComplete>("AutoLevelComplete");
    registry.add<CallForComplete>("CallForComplete");
    registry.add<AutoFailOrComplete>("AutoFailOrComplete");
    registry.add<CutSceneDuringLevel>("CutSceneDuringLevel");
}

}  // namespace wg
