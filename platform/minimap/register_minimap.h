#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers Minimap and MinimapMarker.
void registerMinimapComponents(TypeRegistry& registry);
}  // namespace wg
