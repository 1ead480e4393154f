/*
 * Finds the world's settings, or provides a default set when there is none yet.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <memory>

namespace wg {

VehicleSettings& VehicleSettings::of(World& world) {
    if (VehicleSettings* settings = world.service<VehicleSettings>()) return *settings;
    return world.provide(std::make_shared<VehicleSettings>());
}

}  // namespace wg
