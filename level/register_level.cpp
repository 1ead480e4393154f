/*
 * Binds the script classes to their scene-file names; changing a string breaks scenes using it.
 */
#include "level/register_level.h"

#include "level/game_manager.h"
#include "level/state_machine_behavior.h"

namespace wg {

void registerLevelScripts(TypeRegistry& registry) {
    registry.add<gameManager>("gameManager");
    registry.add<stateMachineBehavior>("stateMachineBehavior");
}

}  // namespace wg
