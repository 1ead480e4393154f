/*
 * Converts between Key values and their names through kNames, whose order must match the enum
 * because a key's number is its place in the table.
 */
#include "engine/input/key.h"

#include <array>

namespace wg {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "C", "Space", "Back", "Fire", "Return", "W",     "A",   "S",
    "D", "Up",    "Down", "Left", "Right",  "Shift", "Jump"};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) {
    auto i = static_cast<size_t>(k);
    // Count or a larger value gives an empty view.
    return i < kNames.size() ? kNames[i] : "";
}

}  // namespace wg
