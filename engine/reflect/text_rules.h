#pragma once
// What a scene file may write in names, paths and addresses: no control characters (a NUL or a
// line break in a name would cut or forge the lines that show it), and addresses of a bounded length.
#include <cstddef>
#include <string>
#include <string_view>

namespace wg {

// The longest reference path or designer address (a page the game opens), in bytes.
inline constexpr size_t kMaxAddressBytes = 2048;

inline bool hasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Why a path or address may not be used; empty when it may. `what` names it in the message.
inline std::string addressProblem(std::string_view s, const char* what) {
    if (s.size() > kMaxAddressBytes)
        return std::string(what) + " is at most " + std::to_string(kMaxAddressBytes) + " bytes long, found " +
               std::to_string(s.size());
    if (hasControlCharacter(s)) return std::string(what) + " may not contain control characters";
    return "";
}

}  // namespace wg
