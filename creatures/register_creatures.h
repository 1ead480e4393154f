#pragma once
#include "engine/reflect/registry.h"

namespace wg {

// Registers the animals, soldiers and path followers as scene-file types.
void registerCreatureScripts(TypeRegistry& registry);

}  // namespace wg
