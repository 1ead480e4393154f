#pragma once
// Reads a JSON document, turning a syntax error into "file:line:column: message".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/text_rules.h"
#include "engine/reflect/type_info.h"

namespace wg {

struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};

// The line and column (both from 1) of a byte offset into text.
TextPosition positionOf(std::string_view text, size_t byteOffset);

// The parsed document, or nothing with one error appended: malformed text, nesting deeper than the
// limit or a key given twice in one object, each with its line and column.
std::optional<Json> parseJsonText(std::string_view text, const std::string& fileLabel,
                                  std::vector<std::string>& errors);

// Reads a whole file; nothing with an error appended when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path, const std::string& fileLabel,
                                        std::vector<std::string>& errors);

}  // namespace wg
