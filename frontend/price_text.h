#pragma once
// Reading a store price from its label's text.
#include <optional>
#include <string_view>

namespace wg::front {

// A plain decimal integer: digits only, surrounding spaces allowed, within int range.
std::optional<int> parsePriceText(std::string_view text);

}  // namespace wg::front
