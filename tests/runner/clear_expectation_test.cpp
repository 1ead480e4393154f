// expect clear PATH_A PATH_B: the two paths read in order, and a line without both is reported.
#include <gtest/gtest.h>

#include "app/scenario_lang/scenario_parser.h"

namespace wg::scenario {
namespace {

// Parses two-line scenarios, a scene line followed by the expectation, and checks either the
// resulting step or the reported error. The scene line makes a step of its own, so the expectation
// is at index 1.
TEST(ClearExpectation, ReadsBothPathsInOrder) {
    Scenario sc = parseScenario("scene Demo\nexpect clear /Level/Camera /Level/Player\n", "t.scenario");
    ASSERT_TRUE(sc.ok()) << formatError(sc.file, sc.errors[0]);
    ASSERT_EQ(sc.steps.size(), 2u);
    const Step& s = sc.steps[1];
    EXPECT_EQ(s.verb, Verb::Expect);
    EXPECT_EQ(s.expect, ExpectKind::Clear);
    EXPECT_EQ(s.path, "/Level/Camera");
    EXPECT_EQ(s.otherPath, "/Level/Player");
}

TEST(ClearExpectation, ReportsAMissingOrBadPath) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect clear", "missing first object path"},
        {"expect clear /A", "missing second object path"},
        {"expect clear /A B", "bad object path \"B\""},
        {"expect clear /A /B /C", "unexpected \"/C\" after the second path"},
    };
    for (const Case& c : cases) {
        Scenario sc = parseScenario(std::string("scene Demo\n") + c.line + "\n", "bad.scenario");
        // One mistake must give one error, and the check also guards the access to errors[0].
        ASSERT_EQ(sc.errors.size(), 1u) << c.line;
        std::string shown = formatError(sc.file, sc.errors[0]);
        EXPECT_NE(shown.find("bad.scenario:2: "), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace wg::scenario
