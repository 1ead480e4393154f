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

// A text from a file as a message shows it: control characters written as \u00XX, so that the
// text cannot break or forge the lines that show it.
inline std::string printable(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The same in double quotes.
inline std::string quotedForMessage(std::string_view s) {
    return "\"" + printable(s) + "\"";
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
