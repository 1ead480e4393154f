#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers the atmosphere and the ambient effects of the scenes.
void registerEnvironmentScripts(TypeRegistry& registry);
}  // namespace wg
