#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers the pulsing colour effect used by the level selection's play button.
void registerFlasherScripts(TypeRegistry& registry);
}  // namespace wg
