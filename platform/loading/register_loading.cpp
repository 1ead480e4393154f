/*
 * Adds the scene loader to the type registry under its scene-file name.
 */
#include "platform/loading/register_loading.h"

#include "engine/reflect/registry.h"
#include "platform/loading/scene_loader.h"

namespace wg {

void registerLoadingComponents(TypeRegistry& registry) {
    registry.add<SceneLoader>("SceneLoader");
}

}  // namespace wg
