// Comparisons between a found value and an expected one.
#include "app/scenario_lang/comparison.h"

#include <gtest/gtest.h>

#include <limits>

namespace wg::scenario {
namespace {

// Checks how a scenario's comparison of a found JSON value with an expected one comes out. Each
// row of the Values table passes through one parameterised test, which turns the operator's text
// into an op, compares, and wants the row's verdict with no error. The plain tests hold what a
// table of verdicts cannot: comparisons that fail with a message, operator text read in both
// directions, and the short text a value is shown as.
struct Case {
    Json found;
    const char* op;
    Json expected;
    bool holds;
};

class Compare : public ::testing::TestWithParam<Case> {};

TEST_P(Compare, Holds) {
    const Case& c = GetParam();
    auto op = compareOpFromText(c.op);
    // The op is an optional that is dereferenced next, so a row with a mistyped operator has to
    // stop here.
    ASSERT_TRUE(op);
    CompareResult r = compareValues(c.found, *op, c.expected);
    // A refused comparison also reports holds as false, so without this check a row that expects
    // false could pass for the wrong reason.
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.holds, c.holds) << c.found << " " << c.op << " " << c.expected;
}

// The slack for numbers grows with their size: 1000 equals 1000.05, yet 3 does not equal 3.01.
// Ordering uses the same slack, so 2.99999 is not below 3, and 3 <= 3.00001 holds. Kinds are never
// mixed: true is not 1, and "1" is not 1. Lists need equal lengths, and the slack reaches inside
// lists and records.
INSTANTIATE_TEST_SUITE_P(Values, Compare,
                         ::testing::Values(
                             // A float written by the game equals the decimal typed in a scenario.
                             Case{Json(static_cast<float>(0.1f)), "==", Json(0.1), true},
                             Case{Json(3), "==", Json(3.0), true}, Case{Json(3), "==", Json(3.01), false},
                             Case{Json(1000.0), "==", Json(1000.05), true},
                             Case{Json(1000.0), "==", Json(1000.5), false},
                             Case{Json(2), "!=", Json(3), true}, Case{Json(2.99999), "<", Json(3), false},
                             Case{Json(2.9), "<", Json(3), true}, Case{Json(3), "<=", Json(3.00001), true},
                             Case{Json(4), ">", Json(3), true}, Case{Json(3), ">", Json(3), false},
                             Case{Json(3), ">=", Json(3), true}, Case{Json(2), ">=", Json(3), false},
                             Case{Json("abc"), "==", Json("abc"), true},
                             Case{Json("abc"), "==", Json("ABC"), false},
                             Case{Json("a"), "!=", Json("b"), true}, Case{Json(true), "==", Json(true), true},
                             Case{Json(true), "==", Json(1), false}, Case{Json("1"), "==", Json(1), false},
                             Case{Json::array({0.1f, 2.0f, 3.0f}), "==", Json::parse("[0.1, 2, 3]"), true},
                             Case{Json::array({1, 2}), "==", Json::parse("[1, 2, 3]"), false},
                             Case{Json::parse(R"({"a": 0.5})"), "==", Json::parse(R"({"a": 0.50001})"), true},
                             Case{Json(), "==", Json(), true}, Case{Json(), "!=", Json(0), true}));

TEST(Compare, OrderingNeedsNumbers) {
    CompareResult r = compareValues(Json("abc"), CompareOp::Less, Json(3));
    EXPECT_FALSE(r.holds);
    EXPECT_EQ(r.error, "cannot compare \"abc\" with <");
}

TEST(Compare, NonFiniteFoundValuesFailEveryComparisonAndAreNamed) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        Json found;
        const char* shown;
    } found[] = {{Json(inf), "inf"},
                 {Json(-inf), "-inf"},
                 {Json(std::numeric_limits<double>::quiet_NaN()), "nan"},
                 {Json(std::numeric_limits<float>::infinity()), "inf"},
                 {Json::array({1.0, inf}), "[1, inf] (holds inf)"}};
    // Several of these would hold by plain arithmetic, such as inf != 0 and inf > -1e30, so they
    // show that even != cannot be satisfied by a non-finite value.
    const std::pair<const char*, Json> expected[] = {
        {"==", Json(0)},   {"==", Json(12345)}, {"==", Json(-7)},   {"!=", Json(0)},
        {"<", Json(1e30)}, {"<=", Json(0)},     {">", Json(-1e30)}, {">=", Json(0)}};
    for (const auto& f : found)
        for (const auto& [op, value] : expected) {
            CompareResult r = compareValues(f.found, *compareOpFromText(op), value);
            EXPECT_FALSE(r.holds) << f.shown << " " << op << " " << value;
            EXPECT_EQ(r.error, std::string(f.shown) + ", which is not a finite number") << op << " " << value;
        }
    EXPECT_FALSE(valuesEqual(Json(inf), Json(0)));
    // In C++ inf == inf is true; valuesEqual has to test for finiteness before it compares.
    EXPECT_FALSE(valuesEqual(Json(inf), Json(inf)));
}

TEST(Compare, OperatorsReadBackAsWritten) {
    for (const char* text : {"==", "!=", "<", "<=", ">", ">="})
        EXPECT_STREQ(compareOpText(*compareOpFromText(text)), text);
    // Near misses are refused, not read as the closest operator.
    EXPECT_FALSE(compareOpFromText("="));
    EXPECT_FALSE(compareOpFromText("=>"));
}

TEST(Compare, DescribesValuesShortly) {
    // Widened to a double, 0.1f is about 0.10000000149; the text has to come out as the short
    // decimal a person would type.
    EXPECT_EQ(describeValue(Json(0.1f)), "0.1");
    EXPECT_EQ(describeValue(Json::array({1.5f, 2, 0.1f})), "[1.5, 2, 0.1]");
    EXPECT_EQ(describeValue(Json("x")), "\"x\"");
    EXPECT_EQ(describeValue(Json()), "nothing");
}

}  // namespace
}  // namespace wg::scenario
