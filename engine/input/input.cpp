#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace wg {

Input::Input() {
    axes_["Horizontal"] = 0.0f;
    axes_["Vertical"] = 0.0f;
    buttons_["Jump"] = Key::Jump;
    buttons_["Fire1"] = Key::Fire;
    buttons_["Cancel"] = Key::Back;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
    float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    if (auto it = axes_.find(name); it != axes_.end())
        it->second = v;
    else
        axes_.emplace(std::string(name), v);
}

const Input::KeyState* Input::buttonState(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &state(it->second);
}

bool Input::buttonDown(std::string_view name) const {
    const KeyState* s = buttonState(name);
    return s && s->down;
}

bool Input::button(std::string_view name) const {
    const KeyState* s = buttonState(name);
    return s && s->held;
}

bool Input::buttonUp(std::string_view name) const {
    const KeyState* s = buttonState(name);
    return s && s->up;
}

void Input::beginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    // One change per key per frame, so that a quick tap still shows as down, then up.
    std::vector<Feed> later;
    std::array<bool, static_cast<size_t>(Key::Count)> changed{};
    for (const Feed& f : pending_) {
        auto i = static_cast<size_t>(f.key);
        KeyState& k = keys_[i];
        if (changed[i]) {  // this key and its later feeds wait for the next frame, in order
            later.push_back(f);
            continue;
        }
        if (k.held == f.press) continue;  // already in that state
        changed[i] = true;
        k.held = f.press;
        (f.press ? k.down : k.up) = true;
    }
    pending_ = std::move(later);
}

}  // namespace wg
