/*
 * Ties each minimap component type to the string name it has in the registry.
 */
#include "platform/minimap/register_minimap.h"

#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"

namespace wg {

void registerMinimapComponents(TypeRegistry& registry) {
    registry.add<Minimap>("Minimap");
    registry.add<MinimapMarker>("MinimapMarker");
}

}  // namespace wg
