// The phone's on-screen driving controls worked by fingers or the mouse: which controls each mode
// has, several fingers at once, the wheel turned round its centre (also across the bottom, where the
// angle wraps), its spring back, and changes handed on without undoing the other sources'.
#include "platform/vehicle/touch_drive_pad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/mobile_drive_controls.h"

namespace wg {
namespace {

using Mode = VehicleSettings::MobileController;
const PadLayout kLayout;

glm::vec2 middle(const PadRect& r) {
    return r.min + r.size * 0.5f;
}
// A point on the wheel's rim at `degrees` clockwise from straight up.
glm::vec2 rim(float degrees, float share = 0.8f) {
    const float a = glm::radians(degrees);
    return kLayout.wheelCentre + glm::vec2(std::sin(a), -std::cos(a)) * kLayout.wheelRadius * share;
}

TEST(TouchDrivePad, EachModeHasItsOwnControlsAndFingersWorkTogether) {
    struct Case {
        Mode mode;
        bool left, right;
    } cases[] = {
        {Mode::TouchButtons, true, true}, {Mode::Tilt, false, false}, {Mode::SteeringWheel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TouchDrivePad pad;
        // Gas with one finger and both turn buttons with two more; the brake is left alone.
        PadState s = pad.update(
            c.mode, {{1, middle(kLayout.gas)}, {2, middle(kLayout.left)}, {3, middle(kLayout.right)}},
            1 / 60.0f);
        EXPECT_TRUE(s.gas);
        EXPECT_FALSE(s.brake);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.right, c.right);
        s = pad.update(c.mode, {{2, middle(kLayout.brake)}}, 1 / 60.0f);  // a finger slides onto the brake
        EXPECT_FALSE(s.gas);
        EXPECT_TRUE(s.brake);
        EXPECT_FALSE(s.left);
        EXPECT_FALSE(pad.update(c.mode, {{9, {640, 100}}}, 1 / 60.0f).brake);  // off every control
    }
}

TEST(TouchDrivePad, TheWheelTurnsWithTheFingerAndSpringsBack) {
    struct Case {
        const char* what;
        float from, to;  // degrees clockwise from straight up, gone through in small steps
        float wheel;
    } cases[] = {
        {"a quarter turn right", 0, 90, 0.75f},
        {"a quarter turn left", 0, -90, -0.75f},
        {"across the bottom", 150, 210, 0.5f},  // the angle wraps at 180 degrees
        {"past full lock", 0, 200, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchDrivePad pad;
        const float step = c.to > c.from ? 5.0f : -5.0f;
        for (float a = c.from; (step > 0 ? a <= c.to : a >= c.to); a += step)
            pad.update(Mode::SteeringWheel, {{7, rim(a)}}, 1 / 60.0f);
        EXPECT_TRUE(pad.wheelHeld());
        EXPECT_NEAR(pad.state().wheel, c.wheel, 0.01f);
        // Let go: it eases back, not at once, and ends in the middle.
        const float held = pad.state().wheel;
        const float after = pad.update(Mode::SteeringWheel, {}, 1 / 60.0f).wheel;
        EXPECT_LT(std::abs(after), std::abs(held));
        EXPECT_GT(std::abs(after), 0.5f * std::abs(held));
        for (int i = 0; i < 120; ++i) pad.update(Mode::SteeringWheel, {}, 1 / 60.0f);
        EXPECT_FLOAT_EQ(pad.state().wheel, 0.0f);
    }
}

TEST(TouchDrivePad, OnlyTheFingerThatGrabbedTheWheelTurnsIt) {
    TouchDrivePad pad;
    pad.update(Mode::SteeringWheel, {{1, rim(0)}}, 1 / 60.0f);
    // A second finger on the rim and one on the gas: the wheel stays with the first.
    for (float a = 0; a <= 60; a += 5)
        pad.update(Mode::SteeringWheel, {{1, rim(a)}, {2, rim(-a)}, {3, middle(kLayout.gas)}}, 1 / 60.0f);
    EXPECT_NEAR(pad.state().wheel, 0.5f, 0.01f);
    EXPECT_TRUE(pad.state().gas);
    // Through the centre the wheel keeps its turn instead of jumping.
    pad.update(Mode::SteeringWheel, {{1, kLayout.wheelCentre + glm::vec2(1, 1)}}, 1 / 60.0f);
    EXPECT_NEAR(pad.state().wheel, 0.5f, 0.01f);
    // Another mode has no wheel.
    EXPECT_FLOAT_EQ(pad.update(Mode::TouchButtons, {{1, rim(90)}}, 1 / 60.0f).wheel, 0.0f);
}

TEST(TouchDrivePad, HandsOnOnlyItsChanges) {
    TouchDrivePad pad;
    MobileDriveControls controls;
    controls.brake = true;  // held by another source
    pad.update(Mode::TouchButtons, {{1, middle(kLayout.gas)}}, 1 / 60.0f);
    pad.apply(controls);
    EXPECT_TRUE(controls.gas);
    EXPECT_TRUE(controls.brake) << "the pad never touched the brake";
    controls.gas = false;  // another source lets go of the gas while the finger stays
    pad.update(Mode::TouchButtons, {{1, middle(kLayout.gas)}}, 1 / 60.0f);
    pad.apply(controls);
    EXPECT_FALSE(controls.gas) << "no change on the pad, nothing handed on";
    pad.update(Mode::TouchButtons, {{1, middle(kLayout.right)}}, 1 / 60.0f);
    pad.apply(controls);
    EXPECT_TRUE(controls.right);
    pad.release(&controls);
    EXPECT_FALSE(controls.right);
    EXPECT_TRUE(controls.brake);
}

}  // namespace
}  // namespace wg
