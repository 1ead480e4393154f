/*
 * Turns the pointers that are down into a PadState and passes on only what changed. The pedals and
 * buttons are worked out afresh in each update(), while the wheel carries its turn between calls,
 * in grip_ while held and in springTurn_ afterwards. apply() compares state_ with applied_, so it
 * belongs after update().
 */
#include "platform/vehicle/touch_drive_pad.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/mobile_drive_controls.h"

namespace wg {

namespace {

constexpr float kPi = 3.14159265f;

// The short way from a to b, in -pi .. pi.
float angleStep(float a, float b) {
    // From 170 to -170 degrees, b - a is -340; adding 180 gives -160, the wrap makes it 200, and
    // the result is 20, not a swing back of 340.
    float d = std::fmod(b - a + kPi, 2.0f * kPi);
    if (d < 0) d += 2.0f * kPi;
    return d - kPi;
}

}  // namespace

float TouchDrivePad::angleAt(glm::vec2 p) const {
    const glm::vec2 d = p - layout_.wheelCentre;
    return std::atan2(d.x, -d.y);  // 0 straight up, growing clockwise on the screen
}

const PadState& TouchDrivePad::update(Mode mode, const std::vector<TouchPointer>& down, float dt) {
    auto held = [&down](const PadRect& r) {
        return std::any_of(down.begin(), down.end(),
                           [&r](const TouchPointer& p) { return r.contains(p.position); });
    };
    state_.gas = held(layout_.gas);
    state_.brake = held(layout_.brake);
    const bool buttons = hasButtons(mode);
    state_.left = buttons && held(layout_.left);
    state_.right = buttons && held(layout_.right);

    if (!hasWheel(mode)) {
        grip_.reset();
        springTurn_ = 0.0f;
        state_.wheel = 0.0f;
        return state_;
    }
    const TouchPointer* holder = nullptr;
    if (grip_)
        for (const TouchPointer& p : down)
            if (p.id == grip_->pointer) holder = &p;
    // This runs before the search for a new grip, so another pointer already on the wheel takes
    // over the remaining turn in the same call.
    if (grip_ && !holder) {  // let go: the wheel springs back from where it was
        springTurn_ = grip_->turned;
        grip_.reset();
    }
    if (!grip_)
        for (const TouchPointer& p : down)
            if (glm::distance(p.position, layout_.wheelCentre) <= layout_.wheelRadius &&
                !layout_.gas.contains(p.position) && !layout_.brake.contains(p.position)) {
                // Starting from springTurn_ and the pointer's present angle means that catching a
                // returning wheel does not make it jump.
                grip_ = Grip{p.id, angleAt(p.position), springTurn_};
                holder = &p;
                break;
            }
    float turn = 0.0f;
    if (grip_ && holder) {
        // Near the centre the angle jumps about; the wheel holds its turn there.
        if (glm::distance(holder->position, layout_.wheelCentre) > layout_.wheelRadius * 0.15f) {
            const float a = angleAt(holder->position);
            // The clamped turn is what gets stored, so turning back from full lock takes effect at
            // once.
            grip_->turned = std::clamp(grip_->turned + angleStep(grip_->lastAngle, a), -kFullLock, kFullLock);
            grip_->lastAngle = a;
        }
        turn = grip_->turned;
    } else {
        // Exponential decay makes the return independent of the frame rate: after 0.1 seconds
        // about 55% of the turn is left.
        springTurn_ *= std::exp(-kSpringBack * std::max(dt, 0.0f));
        if (std::abs(springTurn_) < 1e-3f) springTurn_ = 0.0f;
        turn = springTurn_;
    }
    state_.wheel = std::clamp(turn / kFullLock, -1.0f, 1.0f);
    return state_;
}

void TouchDrivePad::apply(MobileDriveControls& c) {
    auto edge = [](bool now, bool before, bool& field) {
        if (now != before) field = now;
    };
    edge(state_.gas, applied_.gas, c.gas);
    edge(state_.brake, applied_.brake, c.brake);
    edge(state_.left, applied_.left, c.left);
    edge(state_.right, applied_.right, c.right);
    if (state_.wheel != applied_.wheel) c.SetWheel(state_.wheel);
    applied_ = state_;
}

void TouchDrivePad::release(MobileDriveControls* controls) {
    grip_.reset();
    springTurn_ = 0.0f;
    state_ = PadState{};
    // applied_ still holds the old state here, so apply() sees each held control change to
    // released.
    if (controls) apply(*controls);
    applied_ = PadState{};
}

}  // namespace wg
