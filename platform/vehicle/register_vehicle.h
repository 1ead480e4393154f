#pragma once
#include "engine/reflect/registry.h"

namespace wg {
// Registers VehicleController and MobileDriveControls.
void registerVehicleComponents(TypeRegistry& registry);
}  // namespace wg
