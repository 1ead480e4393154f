#include "platform/vehicle/register_vehicle.h"

#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/vehicle_controller.h"

namespace wg {

void registerVehicleComponents(TypeRegistry& registry) {
    registry.add<VehicleController>("VehicleController");
    registry.add<MobileDriveControls>("MobileDriveControls");
}

}  // namespace wg
