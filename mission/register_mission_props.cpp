/*
 * Adds the trigger checks, timed switches and other props to the registry it is given, each class
 * under a string equal to its own name. The task sequence and completion scripts are added by
 * registerMissionScripts instead, so scenes that use both kinds need both functions called.
 */
#include "mission/register_mission_props.h"

#include "engine/reflect/registry.h"
#include "mission/assign_player_pos.h"
#include "mission/auto_active_objects.h"
#include "mission/auto_add_component.h"
#include "mission/auto_assign_player_position.h"
#include "mission/auto_component_status.h"
#include "mission/auto_de_active_objects.h"
#include "mission/auto_layer_update.h"
#include "mission/auto_parent_remove.h"
#include "mission/auto_sound_play.h"
#include "mission/auto_time_scale.h"
#include "mission/caught_bastard.h"
#include "mission/check_rotation.h"
#include "mission/check_triggers.h"
#include "mission/invoke.h"
#include "mission/new_behaviour_script.h"
#include "mission/set_active_status.h"
#include "mission/sliding_door.h"
#include "mission/update_position.h"

namespace wg {

// Scene files ask for a type by these strings, so they have to stay as they are even if a class is
// renamed. A new prop needs its header included above and one line here.
void registerMissionPropScripts(TypeRegistry& registry) {
    registry.add<CheckTriggers>("CheckTriggers");
    registry.add<CaughtBastard>("CaughtBastard");
    registry.add<AutoActiveObjects>("AutoActiveObjects");
    registry.add<AutoDeActiveObjects>("AutoDeActiveObjects");
    registry.add<SetActiveStatus>("SetActiveStatus");
    registry.add<AutoComponentStatus>("AutoComponentStatus");
    registry.add<AutoAddComponent>("AutoAddComponent");
    registry.add<AutoSoundPlay>("AutoSoundPlay");
    registry.add<Invoke>("Invoke");
    registry.add<AutoTimeScale>("AutoTimeScale");
    registry.add<AutoParentRemove>("AutoParentRemove");
    registry.add<AutoLayerUpdate>("AutoLayerUpdate");
    registry.add<SlidingDoor>("SlidingDoor");
    registry.add<NewBehaviourScript>("NewBehaviourScript");
    registry.add<AssignPlayerPos>("AssignPlayerPos");
    registry.add<AutoAssignPlayerPosition>("AutoAssignPlayerPosition");
    registry.add<UpdatePosition>("UpdatePosition");
    // Has no behaviour, but is registered so that scenes carrying it find its type.
    registry.add<CheckRotation>("CheckRotation");
}

}  // namespace wg
