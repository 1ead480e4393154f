#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers the front end's scripts: splash, menu, consent, level selection, stores, sound.
void registerFrontendScripts(TypeRegistry& registry);
}  // namespace wg
