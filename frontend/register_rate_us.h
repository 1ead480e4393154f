#pragma once
#include "engine/reflect/registry.h"

namespace wg {

// Registers the rate-us prompt as a scene-file type.
void registerRateUsScript(TypeRegistry& registry);

}  // namespace wg
