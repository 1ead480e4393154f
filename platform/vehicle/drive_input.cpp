/*
 * Sums the named axes and the on-screen controls into one command. Either pointer may be null and
 * then adds nothing; with both null the command stays at rest.
 */
#include "platform/vehicle/drive_input.h"

#include <algorithm>

#include "engine/input/input.h"
#include "platform/vehicle/mobile_drive_controls.h"

namespace wg {

DriveCommand readDriveCommand(const Input* input, VehicleSettings::MobileController mode,
                              const MobileDriveControls* controls) {
    DriveCommand c;
    if (input) {
        c.throttle = input->axis("Vertical");
        c.steer = input->axis("Horizontal");
        c.handbrake = input->button("Jump");
    }
    if (controls) {
        // Gas and brake held together cancel to 0.
        c.throttle += (controls->gas ? 1.0f : 0.0f) - (controls->brake ? 1.0f : 0.0f);
        switch (mode) {
            case VehicleSettings::MobileController::TouchButtons:
                c.steer += (controls->right ? 1.0f : 0.0f) - (controls->left ? 1.0f : 0.0f);
                break;
            case VehicleSettings::MobileController::Tilt:
                c.steer += controls->tilt;
                break;
            case VehicleSettings::MobileController::SteeringWheel:
                c.steer += controls->wheel;
                break;
        }
    }
    // Clamping waits until both sources are added: a key at 1 and a touch at 1 give 1, while
    // opposite ones cancel to 0.
    c.throttle = std::clamp(c.throttle, -1.0f, 1.0f);
    c.steer = std::clamp(c.steer, -1.0f, 1.0f);
    return c;
}

}  // namespace wg
