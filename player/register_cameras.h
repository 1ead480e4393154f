#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers the follow, look-at and camera-switch scripts.
void registerCameraScripts(TypeRegistry& registry);
}  // namespace wg
