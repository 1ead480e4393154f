#pragma once
// Input: the world service that scripts read. Feeders (the desktop, the scenario runner) call
// setAxis / press / release between frames; beginFrame (FramePhase::Input) turns what was fed into
// this frame's state. A down or up edge lasts exactly one frame; a key pressed and released before
// one frame runs is down in that frame and up in the next.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"

namespace wg {

class Input {
  public:
    Input();

    // Reading (scripts).
    float axis(std::string_view name) const;       // "Horizontal", "Vertical"; 0 for an unknown axis
    bool buttonDown(std::string_view name) const;  // "Jump" (Jump), "Fire1" (Fire), "Cancel" (Back)
    bool button(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool keyDown(Key k) const { return state(k).down; }
    bool key(Key k) const { return state(k).held; }
    bool keyUp(Key k) const { return state(k).up; }

    // Feeding.
    void setAxis(std::string_view name, float value);  // clamped to -1..1
    void press(Key k) { pending_.push_back({k, true}); }
    void release(Key k) { pending_.push_back({k, false}); }
    // Binds a named button to a key (the defaults are listed above).
    void bindButton(std::string name, Key k) { buttons_[std::move(name)] = k; }

    // Engine side: once per frame, in FramePhase::Input.
    void beginFrame();

  private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct Feed {
        Key key;
        bool press;
    };
    const KeyState& state(Key k) const { return keys_[static_cast<size_t>(k)]; }
    const KeyState* buttonState(std::string_view name) const;

    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    std::vector<Feed> pending_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, Key, std::less<>> buttons_;
};

}  // namespace wg
