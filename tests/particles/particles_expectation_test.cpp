// `expect particles PATH OP N`: read from a line, and checked against the live particles of the
// object's systems in a running game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario_lang/scenario_parser.h"

namespace wg::scenario {
namespace {

namespace fs = std::filesystem;

TEST(ParticlesExpectation, IsReadWithItsComparisonAndRefusesWhatIsNotACount) {
    Scenario sc = parseScenario("scene Demo\nexpect particles /Fx >= 12\n", "t.scenario");
    ASSERT_TRUE(sc.ok());
    // Step 0 is the scene line; the expectation is the second step.
    const Step& s = sc.steps[1];
    EXPECT_EQ(s.expect, ExpectKind::Particles);
    EXPECT_EQ(s.path, "/Fx");
    EXPECT_EQ(s.op, CompareOp::GreaterEqual);
    EXPECT_EQ(s.value, Json(12));
    struct {
        const char* line;
        const char* message;
    } bad[] = {{"expect particles Fx == 1", "bad object path"},
               {"expect particles /Fx", "missing comparison"},
               {"expect particles /Fx == \"many\"", "expected a number"}};
    // Each bad line must give exactly one error, so a failed read may not set off further
    // complaints. The message is searched for a fragment, which leaves the wording around it free
    // to change.
    for (auto b : bad) {
        Scenario e = parseScenario(std::string("scene Demo\n") + b.line + "\n", "t.scenario");
        ASSERT_EQ(e.errors.size(), 1u) << b.line;
        EXPECT_NE(e.errors[0].message.find(b.message), std::string::npos) << e.errors[0].message;
    }
}

// A scene with two systems on one object (twelve and five particles at play) and an object without.
// Each case has a folder of its own: the test runner starts the cases side by side.
struct ParticlesInAGame : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) /
                   (std::string("wg_particles_expectation_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        // The stream is a temporary: it closes at the end of this statement, so the scene is fully
        // on disk before a Game reads it.
        std::ofstream(dir / "scenes" / "Sparks.json") << R"({"name": "Sparks", "objects": [
            {"name": "Fx", "components": [
                {"type": "ParticleSystem", "fields": {"bursts": [{"time": 0, "count": 12}], "lifetime": 0.5}},
                {"type": "ParticleEffect", "fields": {"bursts": [{"time": 0, "count": 5}], "duration": 0.2}}]},
            {"name": "Plain"}]})";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> run(const std::string& body) {
        Game game(GameConfig{dir.string(), (dir / "save.db").string()});
        Scenario sc = parseScenario("scene Sparks\n" + body, "p.scenario");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one
        // to return.
        EXPECT_TRUE(sc.ok()) << (sc.errors.empty() ? "" : sc.errors[0].message);
        return runSteps(sc, game).failures;
    }
};

// Counts add up over both systems on the object. The first zero shows that neither plays by
// itself; the 12 particles live 0.5 s, so they are still there one frame later when the 5 join
// them, making 17. Waiting a second outlasts both.
TEST_F(ParticlesInAGame, CountsTheObjectsSystemsAsTheyEmitAndDie) {
    EXPECT_EQ(run("expect particles /Fx == 0\n"
                  "call /Fx#ParticleSystem Play\n"
                  "frames 1\n"
                  "expect particles /Fx == 12\n"
                  "call /Fx#ParticleEffect Play\n"
                  "frames 1\n"
                  "expect particles /Fx == 17\n"
                  "wait 1\n"
                  "expect particles /Fx == 0\n"),
              std::vector<std::string>{});
}

TEST_F(ParticlesInAGame, AWrongCountOrAnObjectWithoutParticlesFails) {
    std::vector<std::string> failures = run("call /Fx#ParticleSystem Play\n"
                                            "frames 1\n"
                                            "expect particles /Fx < 3\n"
                                            "expect particles /Plain == 0\n"
                                            "expect particles /Nowhere == 0\n");
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "p.scenario:4: expected particles /Fx < 3, found 12",
                            "p.scenario:5: expected a ParticleSystem on /Plain, found none",
                            "p.scenario:6: expected particles on /Nowhere, found no such object",
                        }));
}

}  // namespace
}  // namespace wg::scenario
