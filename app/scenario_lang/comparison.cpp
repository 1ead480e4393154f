/*
 * Turns operator text into a CompareOp and back, and decides whether a found value stands in that
 * relation to an expected one. compareValues first rejects a found value holding an infinity or
 * NaN, then sends == and != to the recursive valuesEqual and keeps the orderings for pairs of
 * numbers. Both routes test numbers with numbersEqual, so equality and ordering agree on which
 * numbers count as the same. Error texts are built with describeValue, which shortens floats for
 * reading.
 */
#include "app/scenario_lang/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wg::scenario {

std::optional<CompareOp> compareOpFromText(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    return "?";
}

bool isOrdering(CompareOp op) {
    return op != CompareOp::Equal && op != CompareOp::NotEqual;
}

namespace {

bool numbersEqual(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;  // the tolerance below would grow without end
    // The margin grows with the larger of the two sizes but never drops below 1e-4: 1000 and
    // 1000.05 are equal (margin about 0.1), while 1 and 1.001 are not.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kNumberTolerance * scale;
}

// The first number in a value (through lists and records) that is infinite or not a number.
const Json* firstNonFinite(const Json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return &value;
    if (value.is_array() || value.is_object())
        for (const Json& item : value)
            if (const Json* bad = firstNonFinite(item)) return bad;
    return nullptr;
}

}  // namespace

bool valuesEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return numbersEqual(a.get<double>(), b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!valuesEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b is enough: b cannot then hold an extra one.
        if (a.size() != b.size()) return false;
        for (auto& [key, value] : a.items()) {
            auto it = b.find(key);
            if (it == b.end() || !valuesEqual(value, *it)) return false;
        }
        return true;
    }
    // Reached by texts, booleans, null and values of different kinds, so 1 and "1" are simply
    // unequal, without an error.
    return a == b;
}

CompareResult compareValues(const Json& found, CompareOp op, const Json& expected) {
    // A value that is not a finite number is a fault whatever it is compared with.
    if (const Json* bad = firstNonFinite(found))
        return {false, describeValue(found) + (bad == &found ? "" : " (holds " + describeValue(*bad) + ")") +
                           ", which is not a finite number"};
    if (op == CompareOp::Equal) return {valuesEqual(found, expected), ""};
    if (op == CompareOp::NotEqual) return {!valuesEqual(found, expected), ""};
    if (!found.is_number() || !expected.is_number())
        return {false, "cannot compare " + describeValue(found) + " with " + compareOpText(op)};
    double a = found.get<double>(), b = expected.get<double>();
    switch (op) {
        case CompareOp::Less:
            // A strict ordering needs a gap wider than the tolerance: 0.99995 < 1 is false and
            // 0.99995 >= 1 is true, so for two finite numbers exactly one of <, == and > holds.
            return {a < b && !numbersEqual(a, b), ""};
        case CompareOp::LessEqual:
            return {a <= b || numbersEqual(a, b), ""};
        case CompareOp::Greater:
            return {a > b && !numbersEqual(a, b), ""};
        case CompareOp::GreaterEqual:
            return {a >= b || numbersEqual(a, b), ""};
        default:
            return {false, ""};
    }
}

std::string describeValue(const Json& value) {
    if (value.is_number_float()) {
        // Six significant digits: 1234567.0 prints as 1.23457e+06, while integers skip this branch
        // and keep all their digits.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", value.get<double>());
        return buf;
    }
    if (value.is_null()) return "nothing";
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + describeValue(value[i]);
        return out + "]";
    }
    // The replace handler substitutes a character for bad UTF-8, where the default one would
    // throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace wg::scenario
