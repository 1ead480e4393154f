#pragma once
#include "engine/reflect/registry.h"

namespace wg {

// Registers the level run controller and the fade reset as scene-file types.
void registerLevelScripts(TypeRegistry& registry);

}  // namespace wg
