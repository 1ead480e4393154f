#pragma once
#include "engine/reflect/registry.h"

namespace wg {

// Registers the ad placement as a scene-file type.
void registerAdsManagerScript(TypeRegistry& registry);

}  // namespace wg
