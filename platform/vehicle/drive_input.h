#pragma once
// Reads the driver's command. The named axes ("Vertical" for throttle, "Horizontal" for steering)
// and the "Jump" button (handbrake) always count: on the desktop the keys feed every mode. On top of
// them the on-screen controls count by the mobile control mode:
//   touch buttons: the pedals and the left and right buttons;
//   tilt:          the pedals, and the device's tilt steers;
//   steering wheel: the pedals, and the wheel steers.
// Steering sources that the mode does not use are ignored; the sum is clamped to -1 .. 1.
#include "platform/vehicle/drive_command.h"
#include "platform/vehicle/vehicle_settings.h"

namespace wg {

class Input;
class MobileDriveControls;

DriveCommand readDriveCommand(const Input* input, VehicleSettings::MobileController mode,
                              const MobileDriveControls* controls);

}  // namespace wg
