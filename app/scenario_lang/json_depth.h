#pragma once
// How deeply lists and records nest in a JSON text, found without building the value, so that a
// reader can refuse a value too deep to walk before it walks it.
#include <string_view>

namespace wg::scenario {

// The deepest nesting of [ and { outside quoted text; 0 for a plain value.
int jsonNestingDepth(std::string_view text);

}  // namespace wg::scenario
