/*
 * Turns label text into a price by trimming spaces, checking the characters and then converting,
 * with an empty result for whatever fails.
 */
#include "frontend/price_text.h"

#include <charconv>

namespace wg::front {

std::optional<int> parsePriceText(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // std::from_chars would accept a leading minus sign, so "-5" has to be refused here. A number
    // too large for int, such as 2147483648, fails in the conversion below.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (err != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace wg::front
