/*
 * Scans the text once, counting open brackets and keeping the highest count, with no recursion
 * however deep the text nests.
 */
#include "app/scenario_lang/json_depth.h"

#include <algorithm>

namespace wg::scenario {

int jsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuote) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inQuote = false;
        } else if (c == '"') {
            inQuote = true;
        } else if (c == '[' || c == '{') {
            // In [[1],{"a":[2]}] the count runs 1, 2, 1, 2, 3, so the result is 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace wg::scenario
