/*
 * Maps SDL events to engine keys and axes. handle() takes events as they come: keys, buttons and
 * the right trigger go through setKey(), which keeps held_ and passes only real changes on to
 * Input, while the left stick is just remembered. updateAxes() then combines held_ and the stick
 * into the two axes, so it belongs after the frame's events. At most one controller is open at a
 * time, and this class closes it.
 */
#include "app/desktop/window/input_feeder.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace wg {

namespace {

constexpr float kStickDeadZone = 0.2f;

// The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped. Values inside the
// dead zone become 0 and the rest are not rescaled, so 6553 gives 0 and 6554 gives about 0.2.
float stick(Sint16 raw) {
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

// The d-pad becomes arrow keys, so it reaches the axes through held_ just as the keyboard does.
std::optional<Key> keyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Jump;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::Fire;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::C;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Key> keyForScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_J:
            return Key::Jump;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_ESCAPE:
            return Key::Back;
        case SDL_SCANCODE_F:
        case SDL_SCANCODE_LCTRL:
            return Key::Fire;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

InputFeeder::InputFeeder() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

InputFeeder::~InputFeeder() {
    if (controller_) SDL_GameControllerClose(controller_);
}

void InputFeeder::setKey(Key k, bool down, Input& input) {
    // There is one entry per Key, whatever device sent it: with F down, pressing the right mouse
    // button sends no second press.
    bool wasHeld = held_.count(k) != 0;
    if (down == wasHeld) return;  // key repeat
    if (down) {
        held_.insert(k);
        input.press(k);
    } else {
        held_.erase(k);
        input.release(k);
    }
}

bool InputFeeder::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto k = keyForScancode(e.key.keysym.scancode)) {
                setKey(*k, e.type == SDL_KEYDOWN, input);
                return true;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The left button belongs to the UI; the right one fires.
            if (e.button.button != SDL_BUTTON_RIGHT) return false;
            setKey(Key::Fire, e.type == SDL_MOUSEBUTTONDOWN, input);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, whereas the added event carries a device index,
            // hence the lookup before comparing.
            if (controller_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == controller_) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // No more axis events come from a removed controller, so a stick left tilted would
                // go on moving the player.
                stickX_ = stickY_ = 0;
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto k = keyForButton(e.cbutton.button))
                setKey(*k, e.type == SDL_CONTROLLERBUTTONDOWN, input);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stick(e.caxis.value);
            // SDL counts stick down as positive; the sign is turned so that up agrees with W.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stick(e.caxis.value);
            // The trigger acts as a button: 16384 / 32767 is just over 0.5 and holds Fire, 16383
            // lets it go.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                setKey(Key::Fire, stick(e.caxis.value) > 0.5f, input);
            return true;
        default:
            return false;
    }
}

void InputFeeder::updateAxes(Input& input) {
    // Either key of a pair counts once, so D with Right is still 1, and opposite keys cancel to 0.
    auto held = [this](Key a, Key b) { return held_.count(a) || held_.count(b) ? 1.0f : 0.0f; };
    float x = held(Key::D, Key::Right) - held(Key::A, Key::Left) + stickX_;
    float y = held(Key::W, Key::Up) - held(Key::S, Key::Down) + stickY_;
    // D with the stick at 0.6 adds up to 1.6, which is cut back to 1.
    input.setAxis("Horizontal", std::clamp(x, -1.0f, 1.0f));
    input.setAxis("Vertical", std::clamp(y, -1.0f, 1.0f));
}

}  // namespace wg
