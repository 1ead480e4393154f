/*
 * Makes the Terrain component known to the type registry as "Terrain".
 */
#include "engine/terrain/register_terrain.h"

#include "engine/reflect/registry.h"
#include "engine/terrain/terrain.h"

namespace wg {

void registerTerrainComponents(TypeRegistry& registry) {
    registry.add<Terrain>("Terrain");
}

}  // namespace wg
