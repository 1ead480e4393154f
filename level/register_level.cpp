#include "level/register_level.h"

#include "level/game_manager.h"

namespace wg {

void registerLevelScripts(TypeRegistry& registry) {
    registry.add<gameManager>("gameManager");
}

}  // namespace wg
