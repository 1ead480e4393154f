#pragma once
// Comparisons of the scenario language: `==`, `!=`, `<`, `<=`, `>`, `>=` between a value found in the
// game and the value a line expects.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wg::scenario {

using Json = nlohmann::json;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> compareOpFromText(std::string_view text);
const char* compareOpText(CompareOp op);
// Only == and != apply to anything but numbers.
bool isOrdering(CompareOp op);

// Numbers within this much of each other (relative to their size, at least 1) count as equal: floats
// written by the game rarely equal the decimal a designer types.
inline constexpr double kNumberTolerance = 1e-4;

// Equality with the number tolerance, element by element through lists and records.
bool valuesEqual(const Json& a, const Json& b);

struct CompareResult {
    bool holds = false;
    // Set when the found value cannot be compared that way (not a number for <), or holds a number
    // that is infinite or not a number: such a value fails every comparison.
    std::string error;
};
CompareResult compareValues(const Json& found, CompareOp op, const Json& expected);

// A value as a scenario line would write it (strings quoted, numbers short).
std::string describeValue(const Json& value);

}  // namespace wg::scenario
