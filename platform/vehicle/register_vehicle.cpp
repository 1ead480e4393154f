/*
 * Adds the controller, the state of the on-screen controls and WheelJoints to the registry, each
 * under its own class name.
 */
#include "platform/vehicle/register_vehicle.h"

#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_joints.h"

namespace wg {

void registerVehicleComponents(TypeRegistry& registry) {
    registry.add<VehicleController>("VehicleController");
    registry.add<MobileDriveControls>("MobileDriveControls");
    registry.add<WheelJoints>("WheelJoints");
}

}  // namespace wg
