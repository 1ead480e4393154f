#pragma once
#include <optional>
#include <string_view>

namespace wg {

// Back is the device's back key (Escape on the desktop); Fire is the primary fire button; Jump is
// the jump button (J on the desktop). Space is the door key and never jumps: a released Space opens
// every door set in sight, so the two must not share a key.
enum class Key { C, Space, Back, Fire, Return, W, A, S, D, Up, Down, Left, Right, Shift, Jump, Count };

std::optional<Key> keyFromName(std::string_view name);  // "C", "Space", "Back", "Fire", ...
std::string_view keyName(Key k);

}  // namespace wg
