#pragma once
// MobileDriveControls: the state of the on-screen driving controls, which the vehicle HUD's widgets
// feed through the bindable methods: the pedals and the left and right touch buttons (pressed and
// released), the device's tilt, and the steering wheel's turn (a slider's value, -1 .. 1).
// Which of them steers depends on the run's mobile control mode (see drive_input.h).
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class MobileDriveControls : public Component {
  public:
    bool gas = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    float tilt = 0.0f;   // -1 (tipped left) .. 1 (tipped right)
    float wheel = 0.0f;  // -1 (turned left) .. 1 (turned right)

    static void describe(Describe<MobileDriveControls>& d) {
        d.field("gas", &MobileDriveControls::gas);
        d.field("brake", &MobileDriveControls::brake);
        d.field("left", &MobileDriveControls::left);
        d.field("right", &MobileDriveControls::right);
        d.field("tilt", &MobileDriveControls::tilt);
        d.field("wheel", &MobileDriveControls::wheel);
        d.method("GasDown", &MobileDriveControls::GasDown);
        d.method("GasUp", &MobileDriveControls::GasUp);
        d.method("BrakeDown", &MobileDriveControls::BrakeDown);
        d.method("BrakeUp", &MobileDriveControls::BrakeUp);
        d.method("LeftDown", &MobileDriveControls::LeftDown);
        d.method("LeftUp", &MobileDriveControls::LeftUp);
        d.method("RightDown", &MobileDriveControls::RightDown);
        d.method("RightUp", &MobileDriveControls::RightUp);
        d.method("SetTilt", &MobileDriveControls::SetTilt);
        d.method("SetWheel", &MobileDriveControls::SetWheel);
    }

    void GasDown() { gas = true; }
    void GasUp() { gas = false; }
    void BrakeDown() { brake = true; }
    void BrakeUp() { brake = false; }
    void LeftDown() { left = true; }
    void LeftUp() { left = false; }
    void RightDown() { right = true; }
    void RightUp() { right = false; }
    void SetTilt(float value);
    void SetWheel(float value);
    // Lets go of everything (the HUD is hidden or the driver leaves the vehicle).
    void release();
};

}  // namespace wg
