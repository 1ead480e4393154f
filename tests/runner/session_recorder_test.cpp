// A recorded session replays to the same state: the recorder driven headless, as the window drives
// it (input fed between frames, a button clicked after a frame), then its file run as a scenario.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/desktop/window/recorder.h"
#include "app/game.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/temp_dir.h"
#include "app/scenario_lang/scenario_parser.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/support/test_files.h"

namespace wg {
namespace {

using test_files::readFile;

TEST(SessionRecorder, ASessionReplaysFrameExactlyToTheSameStoreAndPlace) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    Game game(GameConfig{WG_ASSETS_DIR, dir.path() + "/play.db", 9, 30});
    game.store().setInt("DemoPresses", 2);
    game.store().setFloat("Volume", 0.75f);
    const std::string file = dir.path() + "/session.scenario";
    SessionRecorder recorder(file, {9, 30, game.store().entries(), "Demo"});
    ASSERT_TRUE(game.world().loadSceneNow("Demo"));
    recorder.watch(game.world());
    Input& input = *game.world().service<Input>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.runFrames(1);
            recorder.afterFrame(game.world());
        }
    };
    frames(2);
    input.setAxis("Horizontal", 0.37f);  // a stick's value, not only -1, 0 and 1
    frames(11);
    input.press(Key::Jump);  // a tap quicker than a frame: down in one frame, up in the next
    input.release(Key::Jump);
    frames(3);
    input.setAxis("Horizontal", -1.0f);
    frames(7);
    Button* button = game.world().findPath("/Canvas/PressButton")->get<Button>();
    recorder.click("/Canvas/PressButton");
    button->click();
    input.setAxis("Horizontal", 0.0f);
    frames(4);
    ASSERT_EQ(recorder.finish(game.world(), "the test closed the recording"), "");
    EXPECT_FALSE(recorder.recording());

    std::string text = readFile(file);
    for (const char* line :
         {"seed 9\nfps 30\n", "store set DemoPresses 2\n", "store setf Volume 0.75\n",
          "scene Demo\nframes 2\naxis Horizontal 0.370000005\nframes 11\nkey down Jump\nframes 1\n"
          "key up Jump\nframes 2\naxis Horizontal -1\nframes 7\nclick /Canvas/PressButton\n"
          "axis Horizontal 0\nframes 4\n",
          "expect store DemoPresses == 3\n", "expect storef Volume == 0.75\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no\n" << line << "\nin\n" << text;

    // The walker is no player: add the expectation of where it ended, as a designer would.
    glm::vec3 at = game.world().findPath("/Walker")->position();
    std::ostringstream where;
    where.precision(9);
    where << "expect position /Walker " << at.x << ' ' << at.y << ' ' << at.z << " ~ 0.0001\n";
    EXPECT_GT(std::abs(at.x), 0.1f) << "the walk moved the walker";
    scenario::Scenario sc = scenario::parseScenario(text + where.str() + "expect log \"demo: jump\"\n", file);
    ASSERT_TRUE(sc.ok()) << scenario::formatError(sc.file, sc.errors.at(0));
    // The file's seed and frame rate win over the settings'.
    scenario::ScenarioResult replay = scenario::runScenario(sc, {WG_ASSETS_DIR, 1, 60, {}});
    EXPECT_TRUE(replay.passed) << (replay.failures.empty() ? "" : replay.failures[0]);
}

}  // namespace
}  // namespace wg
#endif
