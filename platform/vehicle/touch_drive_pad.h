#pragma once
// TouchDrivePad: the on-screen driving controls of the phone's control modes, worked by pointers
// (fingers on a touch screen, or the mouse): the gas and brake pedals and the left and right
// buttons are held while any pointer is down on them; the steering wheel is grabbed by a pointer
// that goes down on it and turns with it, the way the pointer goes round the wheel's centre (a
// quarter turn and a third, kFullLock, is full lock), and springs back to the middle once let go.
// Which controls there are follows the mobile control mode: touch buttons have the pedals and the
// left and right buttons, tilt the pedals only, the steering wheel the pedals and the wheel.
// Positions are in canvas units (the interface's 1280 x 720 frame), y downwards.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/vehicle/vehicle_settings.h"

namespace wg {

class MobileDriveControls;

struct TouchPointer {
    long long id = 0;  // a finger's id, or the mouse's
    glm::vec2 position{0.0f};
};

struct PadRect {
    glm::vec2 min{0.0f}, size{0.0f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

struct PadLayout {
    PadRect gas{{1150, 430}, {110, 170}};
    PadRect brake{{1030, 480}, {110, 120}};
    // Beside the minimap, above the driving hint and the objective line.
    PadRect left{{230, 430}, {110, 120}};
    PadRect right{{350, 430}, {110, 120}};
    glm::vec2 wheelCentre{330, 470};
    float wheelRadius = 90.0f;
};

// What the pad asks of the vehicle's controls this frame.
struct PadState {
    bool gas = false, brake = false, left = false, right = false;
    float wheel = 0.0f;  // -1 (full left) .. 1 (full right)
    bool operator==(const PadState&) const = default;
};

class TouchDrivePad {
  public:
    static constexpr float kFullLock = 2.0943951f;  // radians of pointer turn for full lock (120 degrees)
    static constexpr float kSpringBack = 6.0f;      // share of the wheel's turn undone per second

    using Mode = VehicleSettings::MobileController;

    explicit TouchDrivePad(PadLayout layout = {}) : layout_(layout) {}

    // The pointers down now; dt for the wheel's spring. Returns the pad's state.
    const PadState& update(Mode mode, const std::vector<TouchPointer>& down, float dt);
    const PadState& state() const { return state_; }
    const PadLayout& layout() const { return layout_; }
    static bool hasButtons(Mode mode) { return mode == Mode::TouchButtons; }
    static bool hasWheel(Mode mode) { return mode == Mode::SteeringWheel; }
    bool wheelHeld() const { return grip_.has_value(); }

    // Hands the state's changes since the last apply to the vehicle's controls, so that other
    // sources (the HUD's own widgets, a script) keep what the pad did not change.
    void apply(MobileDriveControls& controls);
    // Lets go of everything it holds on the controls (the pad is hidden).
    void release(MobileDriveControls* controls);

  private:
    struct Grip {
        long long pointer;
        float lastAngle;
        float turned;  // radians, accumulated
    };
    float angleAt(glm::vec2 p) const;

    PadLayout layout_;
    PadState state_;
    PadState applied_;
    std::optional<Grip> grip_;
    float springTurn_ = 0.0f;  // radians still on the wheel after it was let go
};

}  // namespace wg
