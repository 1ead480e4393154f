// What feeds the driver's command in each mobile control mode; the keys feed them all.
#include "platform/vehicle/drive_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "platform/vehicle/mobile_drive_controls.h"

namespace wg {
namespace {

using Mode = VehicleSettings::MobileController;

// One row of the steering table: set() works the controls or the keys, and steer is what the
// driver must get in that mode. set is a plain function pointer, so the lambdas in the table
// cannot capture anything.
struct SteerCase {
    const char* what;
    Mode mode;
    void (*set)(MobileDriveControls&, Input&);
    float steer;
};

TEST(DriveInput, EachModeSteersFromItsOwnControls) {
    const SteerCase cases[] = {
        {"buttons: right", Mode::TouchButtons, [](MobileDriveControls& c, Input&) { c.RightDown(); }, 1},
        {"buttons: left", Mode::TouchButtons, [](MobileDriveControls& c, Input&) { c.LeftDown(); }, -1},
        {"buttons: tilt ignored", Mode::TouchButtons, [](MobileDriveControls& c, Input&) { c.SetTilt(0.5f); },
         0},
        {"buttons: wheel ignored", Mode::TouchButtons,
         [](MobileDriveControls& c, Input&) { c.SetWheel(0.5f); }, 0},
        {"tilt: tilt", Mode::Tilt, [](MobileDriveControls& c, Input&) { c.SetTilt(-0.4f); }, -0.4f},
        {"tilt: buttons ignored", Mode::Tilt, [](MobileDriveControls& c, Input&) { c.RightDown(); }, 0},
        {"tilt: wheel ignored", Mode::Tilt, [](MobileDriveControls& c, Input&) { c.SetWheel(0.5f); }, 0},
        {"wheel: wheel", Mode::SteeringWheel, [](MobileDriveControls& c, Input&) { c.SetWheel(0.7f); }, 0.7f},
        {"wheel: tilt ignored", Mode::SteeringWheel, [](MobileDriveControls& c, Input&) { c.SetTilt(1); }, 0},
        {"wheel: out of range", Mode::SteeringWheel, [](MobileDriveControls& c, Input&) { c.SetWheel(5); },
         1},
        // The keys count in every mode, and the sum stays within full lock.
        {"keys in buttons mode", Mode::TouchButtons,
         [](MobileDriveControls&, Input& i) { i.setAxis("Horizontal", -1); }, -1},
        {"keys in tilt mode", Mode::Tilt, [](MobileDriveControls&, Input& i) { i.setAxis("Horizontal", 1); },
         1},
        {"keys in wheel mode", Mode::SteeringWheel,
         [](MobileDriveControls&, Input& i) { i.setAxis("Horizontal", 0.5f); }, 0.5f},
        {"keys and button", Mode::TouchButtons,
         [](MobileDriveControls& c, Input& i) {
             // Key and button each ask for full right; their sum of 2 has to be held to 1.
             i.setAxis("Horizontal", 1);
             c.RightDown();
         },
         1},
    };
    for (const SteerCase& c : cases) {
        // Fresh objects for each row, so that nothing pressed in one case steers the next.
        Input input;
        MobileDriveControls controls;
        c.set(controls, input);
        // Axes are set before the frame begins, and the command is read within that frame.
        input.beginFrame();
        EXPECT_NEAR(readDriveCommand(&input, c.mode, &controls).steer, c.steer, 1e-6) << c.what;
    }
}

TEST(DriveInput, PedalsAndKeysThrottleInEveryModeAndJumpIsTheHandbrake) {
    // Throttle must not depend on the steering mode, so the same steps run in all three.
    for (Mode mode : {Mode::TouchButtons, Mode::Tilt, Mode::SteeringWheel}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MobileDriveControls controls;
        controls.GasDown();
        // No input object is passed here, so the throttle can come only from the pedals; a null
        // input has to be accepted.
        EXPECT_EQ(readDriveCommand(nullptr, mode, &controls).throttle, 1.0f);
        // Gas is let go before the brake goes down, so the -1 below is the brake's alone.
        controls.GasUp();
        controls.BrakeDown();
        EXPECT_EQ(readDriveCommand(nullptr, mode, &controls).throttle, -1.0f);
        Input input;
        input.setAxis("Vertical", 0.5f);
        input.press(Key::Jump);
        input.beginFrame();
        // The other way round: the controls are null, and the keys alone have to give half
        // throttle and the handbrake.
        DriveCommand keys = readDriveCommand(&input, mode, nullptr);
        EXPECT_EQ(keys.throttle, 0.5f);
        EXPECT_TRUE(keys.handbrake);
    }
}

TEST(DriveInput, ReleaseLetsGoOfEverything) {
    MobileDriveControls controls;
    controls.GasDown();
    controls.RightDown();
    controls.SetWheel(0.3f);
    controls.release();
    // Read in wheel mode so that the wheel's 0.3 would show as steer if release() had left it. A
    // gas pedal still held would show as a throttle of 1.
    DriveCommand c = readDriveCommand(nullptr, Mode::SteeringWheel, &controls);
    EXPECT_EQ(c.throttle, 0.0f);
    EXPECT_EQ(c.steer, 0.0f);
}

}  // namespace
}  // namespace wg
