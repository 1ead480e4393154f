// The scenario language: what each line reads as, and every bad line reported with its number.
#include "app/scenario_lang/scenario_parser.h"

#include <gtest/gtest.h>

namespace wg::scenario {
namespace {

// Turns scenario text into steps or errors and checks them; no scenario is run. The helpers put a
// scene line in front of the text under test, because steps such as wait are refused before the
// first scene. That makes the tested line number 2 and its step steps[1]. Tests of good lines
// check which Step fields a verb fills, the tables of bad lines check the message and line
// reported, and the last tests sit on the limits for time, scale and nesting.
Scenario parse(const std::string& body) {
    return parseScenario("scene Demo\n" + body, "t.scenario");
}

// Reads a line that must give exactly one step and returns it. If it gives none or several, the
// expectation has already failed, and a blank Step comes back so that the caller's checks fail too
// without indexing past the end.
Step only(const std::string& line) {
    Scenario sc = parse(line);
    EXPECT_TRUE(sc.ok()) << (sc.errors.empty() ? "" : formatError(sc.file, sc.errors[0]));
    EXPECT_EQ(sc.steps.size(), 2u);
    return sc.steps.size() == 2 ? sc.steps[1] : Step{};
}

TEST(ScenarioParser, ReadsStepsWithTheirLinesSkippingCommentsAndBlanks) {
    Scenario sc = parseScenario(
        "# a scenario\r\n"
        "store set Level 3\n"
        "store setf Volume 0.5\n"
        "\n"
        "scene Demo   # comment after a step\n"
        "   \t\n"
        "frames 12\n",
        "f.scenario");
    ASSERT_TRUE(sc.ok());
    ASSERT_EQ(sc.steps.size(), 4u);
    EXPECT_EQ(sc.steps[0].verb, Verb::StoreSet);
    EXPECT_EQ(sc.steps[0].line, 2);
    EXPECT_EQ(sc.steps[0].name, "Level");
    EXPECT_EQ(sc.steps[0].value, Json(3));
    EXPECT_EQ(sc.steps[1].verb, Verb::StoreSetFloat);
    // `store setf` keeps a fraction, where `store set` takes whole numbers only.
    EXPECT_DOUBLE_EQ(sc.steps[1].value.get<double>(), 0.5);
    EXPECT_EQ(sc.steps[2].verb, Verb::Scene);
    EXPECT_EQ(sc.steps[2].name, "Demo");
    EXPECT_EQ(sc.steps[2].line, 5);
    // The source text kept with the step has neither the comment nor the spaces before it.
    EXPECT_EQ(sc.steps[2].source, "scene Demo");
    EXPECT_EQ(sc.steps[3].count, 12);
    EXPECT_EQ(sc.steps[3].line, 7);
}

TEST(ScenarioParser, ReadsTargetsArgumentsAndPositions) {
    Step call = only("call /Manager#gameManager LoadLevel 4");
    EXPECT_EQ(call.verb, Verb::Call);
    EXPECT_EQ(call.path, "/Manager");
    // The target splits at the #: the object path before it, the component type after it.
    EXPECT_EQ(call.type, "gameManager");
    EXPECT_EQ(call.name, "LoadLevel");
    EXPECT_EQ(call.value, Json(4));

    Step noArg = only("call /A/B#T Go");
    // A call without an argument holds a null value, which sets it apart from a call with 0 or an
    // empty text.
    EXPECT_TRUE(noArg.value.is_null());

    // Two # signs here do not start a comment: the one joined to the path, which names the type,
    // and the one inside the quotes. Only the last does.
    Step text = only(R"(call /A#T Say "a # not a comment" # but this is)");
    EXPECT_EQ(text.value, Json("a # not a comment"));

    Step hold = only("hold Horizontal -1 for 0.5");
    EXPECT_EQ(hold.name, "Horizontal");
    // The axis value goes to number and the time to seconds, so the two cannot be mixed up by a
    // reader of the step.
    EXPECT_DOUBLE_EQ(hold.number, -1);
    EXPECT_DOUBLE_EQ(hold.seconds, 0.5);

    Step tp = only("teleport /Player 1 2.5 -3");
    EXPECT_EQ(tp.point, glm::vec3(1, 2.5f, -3));

    Step pos = only("expect position /Player 1 2 3 ~ 0.25");
    EXPECT_EQ(pos.expect, ExpectKind::Position);
    EXPECT_DOUBLE_EQ(pos.tolerance, 0.25);
    // Without a ~ part a position gets a tolerance of 0.01; a rotation gets a wider one, 0.5, as
    // checked further down.
    EXPECT_DOUBLE_EQ(only("expect position /Player 1 2 3").tolerance, 0.01);

    Step field = only("expect field /HUD#Slider value >= 0.5");
    EXPECT_EQ(field.op, CompareOp::GreaterEqual);
    EXPECT_EQ(field.name, "value");

    // The value runs to the end of the line, so a list may have spaces in it.
    Step list = only("expect field /A#T Color == [1, 0.5, 0, 1]");
    EXPECT_EQ(list.value, Json::parse("[1, 0.5, 0, 1]"));

    Step label = only(R"(expect label /Canvas/Time != "0:00 \"left\"")");
    // The outer quotes go and the escaped ones inside become plain quotes.
    EXPECT_EQ(label.value, Json("0:00 \"left\""));
    EXPECT_EQ(label.op, CompareOp::NotEqual);

    Step log = only(R"(expect nolog "error: ")");
    EXPECT_EQ(log.expect, ExpectKind::NoLog);
    // The space before the closing quote is kept, as it is part of the text to look for.
    EXPECT_EQ(log.text, "error: ");
    EXPECT_EQ(only("expect noerrors").expect, ExpectKind::NoErrors);

    EXPECT_EQ(only("key tap Space").verb, Verb::KeyTap);
    EXPECT_EQ(only("offline").verb, Verb::Offline);
    EXPECT_EQ(only("expect timescale == 0").expect, ExpectKind::TimeScale);
}

TEST(ScenarioParser, ReadsWhatAnObjectShowsAndHowItIsTurned) {
    Step on = only("expect enabled /Player#Controller");
    EXPECT_EQ(on.expect, ExpectKind::Enabled);
    EXPECT_EQ(on.path, "/Player");
    EXPECT_EQ(on.type, "Controller");
    EXPECT_EQ(only("expect disabled /A#T").expect, ExpectKind::Disabled);

    // Layers are compared as numbers, so ordering operators are allowed; clips and labels take
    // only == and !=.
    Step layer = only("expect layer /Player >= 8");
    EXPECT_EQ(layer.expect, ExpectKind::Layer);
    EXPECT_EQ(layer.op, CompareOp::GreaterEqual);
    EXPECT_EQ(layer.value, Json(8));

    Step rot = only("expect rotation /Cam 10 -90 0 ~ 2");
    EXPECT_EQ(rot.expect, ExpectKind::Rotation);
    EXPECT_EQ(rot.point, glm::vec3(10, -90, 0));
    EXPECT_DOUBLE_EQ(rot.tolerance, 2);
    EXPECT_DOUBLE_EQ(only("expect rotation /Cam 0 0 0").tolerance, 0.5);

    Step clip = only(R"(expect clip /Ranger != "Run")");
    EXPECT_EQ(clip.expect, ExpectKind::Clip);
    EXPECT_EQ(clip.value, Json("Run"));

    Step anyClip = only("expect playing /Menu");
    EXPECT_EQ(anyClip.expect, ExpectKind::Playing);
    // An empty text stands for no particular sound named; a quoted name after the path fills it.
    EXPECT_EQ(anyClip.text, "");
    EXPECT_EQ(only(R"(expect playing /Menu "button_click")").text, "button_click");
    EXPECT_EQ(only("expect silent /Menu").expect, ExpectKind::Silent);

    Step press = only(R"(press "+1000 COINS")");
    EXPECT_EQ(press.verb, Verb::Press);
    EXPECT_EQ(press.text, "+1000 COINS");

    Step aim = only("aim /Camera 0 1.5 -4");
    EXPECT_EQ(aim.verb, Verb::Aim);
    EXPECT_EQ(aim.point, glm::vec3(0, 1.5f, -4));
    // For aim, count serves as a flag: 0 for a plain aim, 1 when the line ends in `upright`.
    EXPECT_EQ(aim.count, 0);
    EXPECT_EQ(only("aim /Player 3 0 3 upright").count, 1);
}

// A recording starts with the seed and the frame rate it was played at; they override the command
// line's, so they are taken only before the first scene line, once each.
TEST(ScenarioParser, ReadsTheSeedFrameRateAndAxesOfARecording) {
    // This seed is the largest 64-bit unsigned number, 2^64 - 1, so it cannot pass through a
    // signed integer or a double on the way. The table below has the next number up, which must be
    // refused and not wrap to 0.
    Scenario sc = parseScenario("seed 18446744073709551615\nfps 30\nscene Demo\naxis Vertical -0.25\n", "r");
    ASSERT_TRUE(sc.ok()) << formatError(sc.file, sc.errors.at(0));
    EXPECT_EQ(sc.seed, std::optional<uint64_t>(18446744073709551615ull));
    EXPECT_EQ(sc.fps, std::optional<int>(30));
    // Seed and fps lines are steps as well, so the scene is steps[2] and the axis steps[3].
    EXPECT_EQ(sc.steps[3].verb, Verb::Axis);
    EXPECT_EQ(sc.steps[3].name, "Vertical");
    EXPECT_DOUBLE_EQ(sc.steps[3].number, -0.25);
    Scenario plain = parse("frames 1");
    // Unset is kept apart from any number, so a caller can tell that the scenario gave none.
    EXPECT_FALSE(plain.seed.has_value());
    EXPECT_FALSE(plain.fps.has_value());

    // The rows cover a repeated line, a line after the scene, and values just outside the range: 0
    // and 1001 for fps, and one past the largest seed.
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"seed 1\nseed 2\nscene Demo\n", "a second seed line"},
        {"fps 30\nfps 60\nscene Demo\n", "a second fps line"},
        {"scene Demo\nseed 3\n", "seed belongs before the first scene line"},
        {"scene Demo\nfps 30\n", "fps belongs before the first scene line"},
        {"seed -1\nscene Demo\n", "bad seed \"-1\""},
        {"seed 18446744073709551616\nscene Demo\n", "bad seed"},
        {"fps 0\nscene Demo\n", "out of range"},
        {"fps 1001\nscene Demo\n", "out of range"},
        {"scene Demo\naxis Vertical 2\n", "axis value must not be above 1"},
        {"scene Demo\naxis Vertical\n", "missing axis value"},
    };
    for (const auto& c : bad) {
        Scenario b = parseScenario(c.text, "b");
        // Exactly one error: a refused seed or fps line must not make the good scene line after it
        // fail as well.
        ASSERT_EQ(b.errors.size(), 1u) << c.text;
        EXPECT_NE(b.errors[0].message.find(c.message), std::string::npos) << b.errors[0].message;
    }
}

// One bad line and the words that its report must contain. Matching a part leaves the rest of the
// message free to change.
struct BadLine {
    const char* text;
    const char* message;  // a part of the reported message
};

class ScenarioBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioBadLine, IsReportedAtItsLine) {
    // The bad line is the third, after a scene and a comment. The good line behind it shows that
    // reading goes on and that one mistake does not spill into the next line.
    Scenario sc =
        parseScenario(std::string("scene Demo\n# fine\n") + GetParam().text + "\nframes 1\n", "bad.scenario");
    ASSERT_EQ(sc.errors.size(), 1u) << GetParam().text;
    EXPECT_EQ(sc.errors[0].line, 3);
    std::string shown = formatError(sc.file, sc.errors[0]);
    EXPECT_NE(shown.find("bad.scenario:3: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(GetParam().message), std::string::npos) << shown;
}

// Rows that look alike fail at different checks. `wait -1` is a number out of range, but `wait
// nan` and `wait inf` are not accepted as numbers at all. `store set K 1.5` is not whole, while
// 99999999999 is whole but too large. A height of 1e39 fits a double but not a float, whose
// largest value is about 3.4e38. `press ""` is properly quoted and still refused, as it names no
// label.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioBadLine,
    ::testing::Values(
        BadLine{"jump 3", "unknown step \"jump\""}, BadLine{"wait", "missing seconds"},
        BadLine{"wait soon", "bad number \"soon\""}, BadLine{"wait -1", "must not be below 0"},
        BadLine{"wait nan", "bad number"}, BadLine{"frames 2.5", "bad whole number"},
        BadLine{"frames 3 4", "unexpected \"4\""}, BadLine{"store set K 1.5", "bad whole number"},
        BadLine{"store set K 99999999999", "out of range"}, BadLine{"store get K", "store set"},
        BadLine{"click Canvas/Button", "bad object path"}, BadLine{"click /A//B", "bad object path"},
        BadLine{"call /A Go", "bad target"}, BadLine{"call /A#T", "missing method name"},
        BadLine{"call /A#T Go hello", "bad value hello"},
        BadLine{"hold Horizontal 1 during 2", "hold AXIS VALUE for SECONDS"},
        BadLine{"key press C", "key down KEY"}, BadLine{"teleport /A 1 2", "missing Z"},
        BadLine{"timescale -2", "must not be below 0"}, BadLine{"scene Main-Menu", "bad scene name"},
        BadLine{"expect", "missing what to expect"}, BadLine{"expect visible /A", "unknown expectation"},
        BadLine{"expect store K = 3", "bad comparison \"=\""}, BadLine{"expect store K ==", "missing value"},
        BadLine{"expect store K == \"three\"", "expected a number"},
        BadLine{"expect field /A#T F < \"x\"", "expected a number"},
        BadLine{"expect label /A < \"x\"", "only == and !="}, BadLine{"expect label /A == 3", "quoted text"},
        BadLine{"expect log hello", "quoted text"}, BadLine{"expect log \"open", "unterminated quote"},
        BadLine{"expect position /A 1 2 3 +- 1", "expected ~"},
        BadLine{"expect position /A 1 2 3 ~ -1", "must not be below 0"},
        BadLine{"offline now", "unexpected \"now\""},
        // Times and scales that would hang the run or never run a frame.
        BadLine{"wait 1e300", "seconds must not be above 86400"},
        BadLine{"wait 1e16", "must not be above 86400"}, BadLine{"wait inf", "bad number"},
        BadLine{"hold Horizontal 1 for 1e300", "must not be above 86400"},
        BadLine{"hold Horizontal nan for 1", "bad number \"nan\""},
        BadLine{"timescale 1e300", "time scale must not be above 100"},
        BadLine{"timescale 1e6", "must not be above 100"},
        // Numbers the game keeps as floats.
        BadLine{"teleport /A 0 1e39 0", "Y must not be above"},
        BadLine{"store setf K -1e300", "must not be below"},
        BadLine{"call /A#T Go [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                "nests lists or records deeper than 32 levels"},
        BadLine{"expect noerrors yet", "unexpected \"yet\""},
        // What an object shows, and pressing and aiming.
        BadLine{"expect enabled /A", "bad target"}, BadLine{"expect disabled /A#T now", "unexpected \"now\""},
        BadLine{"expect layer /A == \"Water\"", "expected a number"},
        BadLine{"expect rotation /A 0 90", "missing Z"}, BadLine{"expect rotation /A 0 0 0 ~ -1", "must not be below 0"},
        BadLine{"expect clip /A < \"Run\"", "only == and !="}, BadLine{"expect clip /A == 3", "quoted text"},
        BadLine{"expect playing /A button_click", "quoted text"}, BadLine{"expect silent /A \"x\"", "unexpected"},
        BadLine{"press PLAY", "quoted text"}, BadLine{"press \"\"", "label text is empty"},
        BadLine{"press \"A\" \"B\"", "unexpected"}, BadLine{"aim /A 1 2", "missing Z"},
        BadLine{"aim /A 1 2 3 level", "aim PATH X Y Z upright"}, BadLine{"aim A 1 2 3", "bad object path"}));

TEST(ScenarioParser, ReportsEveryBadLineAndNeedsAScene) {
    Scenario sc = parseScenario("wait 1\nscene Demo\nwait x\nexpect store K ~ 1\n", "s");
    ASSERT_EQ(sc.errors.size(), 3u);
    EXPECT_EQ(sc.errors[0].line, 1);
    EXPECT_NE(sc.errors[0].message.find("before the first scene"), std::string::npos);
    EXPECT_EQ(sc.errors[1].line, 3);
    EXPECT_EQ(sc.errors[2].line, 4);

    Scenario empty = parseScenario("# nothing\n", "e.scenario");
    ASSERT_EQ(empty.errors.size(), 1u);
    // This error belongs to the whole file and not to a line, so no line number is shown after the
    // name.
    EXPECT_EQ(formatError(empty.file, empty.errors[0]),
              "e.scenario: no scene line: a scenario starts at a scene");

    // A file that cannot be read comes back as a scenario with an error, so callers have one place
    // to look.
    EXPECT_EQ(loadScenario("no/such/file.scenario").errors.at(0).message, "cannot read the file");
}

// The limits themselves are allowed; only values above them are refused. 86400 seconds is one day.
TEST(ScenarioParser, TimesAndScalesAtTheirLimitsAreRead) {
    EXPECT_DOUBLE_EQ(only("wait 86400").seconds, kMaxSeconds);
    EXPECT_DOUBLE_EQ(only("hold Vertical 1 for 86400").seconds, kMaxSeconds);
    EXPECT_DOUBLE_EQ(only("timescale 100").number, 100);
}

// Nesting is measured before a value is read, so no depth can exhaust the stack (describing a value
// 50,000 lists deep in the error message used to); values up to the limit still read.
TEST(ScenarioParser, RefusesDeeplyNestedValuesWithoutCrashing) {
    // Fifty thousand lists, properly closed, so the depth is the only thing wrong with the value.
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    // Covers several kinds of line that take a value, since each has to measure the depth first.
    // The last value opens 50,000 records and closes none, and must be reported for its depth too,
    // not as broken JSON.
    for (const std::string& line :
         {"expect store K == " + deep, "expect timescale == " + deep, "call /A#T Go " + deep,
          "expect field /A#T F == " + std::string(50'000, '{')}) {
        Scenario sc = parse(line + "\nframes 1");
        // One error per line, and the good line after it adds none.
        ASSERT_EQ(sc.errors.size(), 1u);
        EXPECT_EQ(sc.errors[0].line, 2);
        EXPECT_NE(sc.errors[0].message.find("deeper than 32 levels"), std::string::npos)
            << sc.errors[0].message;
    }
    // Exactly kMaxValueDepth lists around a 1: the deepest value that is still read.
    const std::string limit = std::string(kMaxValueDepth, '[') + "1" + std::string(kMaxValueDepth, ']');
    EXPECT_EQ(only("call /A#T Go " + limit).value, Json::parse(limit));
    // Brackets inside a quoted text do not count.
    EXPECT_EQ(only("call /A#T Go [\"" + std::string(80, '[') + "\"]").value,
              Json::array({std::string(80, '[')}));
}

}  // namespace
}  // namespace wg::scenario
