#include "engine/scenefile/json_text.h"

#include <fstream>
#include <sstream>

namespace wg {

TextPosition positionOf(std::string_view text, size_t byteOffset) {
    TextPosition p;
    size_t end = std::min(byteOffset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

namespace {

constexpr size_t kMaxJsonDepth = 256;

// nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the position is given separately, so only the explanation is kept.
std::string explanation(const std::string& what) {
    size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Values copied whole (a field of any JSON value) are copied recursively, so the depth of a
// document is bounded before it is read. Returns the offset where the limit is passed, or npos.
size_t tooDeepAt(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, const std::string& fileLabel,
                                  std::vector<std::string>& errors) {
    if (size_t at = tooDeepAt(text); at != std::string_view::npos) {
        TextPosition p = positionOf(text, at);
        errors.push_back(fileLabel + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
                         ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The byte offset counts from 1 and points just past the offending character.
        TextPosition p = positionOf(text, e.byte > 0 ? e.byte - 1 : 0);
        errors.push_back(fileLabel + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
                         ": malformed JSON: " + explanation(e.what()));
    } catch (const Json::exception& e) {
        errors.push_back(fileLabel + ": malformed JSON: " + explanation(e.what()));
    }
    return std::nullopt;
}

std::optional<std::string> readTextFile(const std::string& path, const std::string& fileLabel,
                                        std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(fileLabel + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace wg
