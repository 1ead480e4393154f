// The input script's fingers and mouse: touch and mouse lines read their phase, finger and canvas
// point, and bad ones are refused with a reason.
#include <gtest/gtest.h>

#include "app/desktop/view/input_script.h"

namespace wg {
namespace {

TEST(TouchScript, ReadsFingersAndTheMouse) {
    // Steps come out in the order of the script's lines, so the five lines are steps 0 to 4 and
    // the checks below can pick one by its index.
    InputScript s = parseInputScript(
        "touch down 3 1205 520\ntouch move 3 10.5 20\ntouch up 3 0 0\nmouse down 330 392\n"
        "mouse up 412 470\n",
        "t.input");
    // Stops the test before any step is indexed. The message reads errors[0] only when the check
    // fails, which is when there is an error to read.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].kind, InputStep::Kind::Touch);
    EXPECT_EQ(s.steps[0].phase, "down");
    EXPECT_EQ(s.steps[0].finger, 3);
    EXPECT_FLOAT_EQ(s.steps[0].x, 1205);
    EXPECT_FLOAT_EQ(s.steps[0].y, 520);
    EXPECT_EQ(s.steps[1].phase, "move");
    EXPECT_FLOAT_EQ(s.steps[1].x, 10.5f);
    EXPECT_EQ(s.steps[3].kind, InputStep::Kind::Mouse);
    EXPECT_EQ(s.steps[4].phase, "up");
}

TEST(TouchScript, RefusesBadLines) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"touch press 1 10 10", "touch takes down, move or up"},
        {"touch down 1 10", "touch takes down, move or up"},
        {"touch down 1.5 10 10", "a finger is a whole number"},
        {"touch down 1 1300 10", "X Y are a point of the 1280 x 720 canvas"},
        {"touch down 1 10 -4", "X Y are a point"},
        {"mouse move 10 10", "mouse takes down or up"},
        {"mouse down 10", "mouse takes down or up"},
    };
    for (const Case& c : cases) {
        InputScript s = parseInputScript(std::string("wait 1\n") + c.line + "\n", "bad.input");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_NE(s.errors[0].find("bad.input:2"), std::string::npos) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << s.errors[0];
    }
}

}  // namespace
}  // namespace wg
