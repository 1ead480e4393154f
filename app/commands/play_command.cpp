#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>

#include "app/commands/commands.h"
#include "app/game.h"
#include "engine/app/app_services.h"
#include "progress/keys.h"
#ifdef WG_HAVE_DESKTOP
#include "app/desktop/window/desktop.h"
#include "app/desktop/window/recorder.h"
#endif

namespace wg {

class SessionRecorder;

namespace {

// The game starts at its splash scene; until that scene exists, at the demo.
std::string firstScene(const std::string& assetsDir) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(assetsDir) / "scenes" / "Splash.json", ec) ? "Splash"
                                                                                                    : "Demo";
}

// The window when a display is there; -1 when the game should go on headless.
int playInWindow(World& world, const CommonOptions& options, const PlayWindowOptions& window,
                 SessionRecorder* recorder, std::ostream& out) {
#ifdef WG_HAVE_DESKTOP
    DesktopOptions desktop;
    desktop.recorder = recorder;
    desktop.assetsDir = options.assetsDir;
    desktop.targetFps = options.fps;
    desktop.screenshotFile = window.screenshotFile;
    desktop.screenshotAfter = window.screenshotAfter;
    desktop.inputScript = window.inputScript;
    desktop.uncapped = window.uncapped;
    desktop.width = window.width;
    desktop.height = window.height;
    return runDesktop(world, desktop, out);
#else
    (void)world, (void)options, (void)window, (void)recorder;
    out << "play: this build has no window; running headless\n";
    return -1;
#endif
}

// Every launch shows other skies unless a seed is given; the seed is told, so a run can be repeated.
uint64_t playSeed(const CommonOptions& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int runPlay(const CommonOptions& options, double seconds, std::ostream& out) {
    return runPlay(options, seconds, PlayWindowOptions{}, out);
}

int runPlay(const CommonOptions& options, double seconds, const PlayWindowOptions& window,
            std::ostream& out) {
    const uint64_t seed = playSeed(options);
    GameConfig config{options.assetsDir,
                      options.savePath.empty() ? SavedStore::defaultPath() : options.savePath, seed,
                      options.fps};
    Game game(config);
    // What the game logged while it started (a damaged save moved aside, no save file to be had)
    // is shown before the echo takes over.
    for (const LogLine& line : game.world().log().lines()) out << formatLogLine(line) << '\n';
    game.world().log().setEcho([&out](const LogLine& line) { out << formatLogLine(line) << '\n'; });
    seedStore(window.start, game.store());
    std::string scene = window.start.scene.empty() ? firstScene(options.assetsDir) : window.start.scene;
    // The play scene reads its level from the store, as after choosing it in the level selection.
    if (window.level > 0) {
        game.store().setInt(keys::Level_Number, window.level);
        scene = "GamePlay";
    }
#ifdef WG_HAVE_DESKTOP
    // The recording starts from the store as it is before the first scene loads.
    std::unique_ptr<SessionRecorder> recorder;
    if (!window.recordFile.empty() && !options.headless && !std::ofstream(window.recordFile, std::ios::app)) {
        out << "play: cannot write the recording " << window.recordFile << '\n';
        game.world().log().setEcho({});
        return 2;
    }
    if (!window.recordFile.empty())
        recorder = std::make_unique<SessionRecorder>(
            window.recordFile, SessionRecorder::Start{seed, options.fps, game.store().entries(), scene});
    SessionRecorder* recording = recorder.get();
#else
    SessionRecorder* recording = nullptr;
#endif
    out << "play: scene " << scene << ", " << seconds << " s at " << options.fps
        << " frames per second, seed " << seed << " (--seed " << seed << " repeats it)\n";
    if (!game.world().loadSceneNow(scene)) {
        game.world().log().setEcho({});
        return 1;
    }
    if (!options.headless) {
        int status = playInWindow(game.world(), options, window, recording, out);
        if (status >= 0) {
            game.world().log().setEcho({});
            return status;
        }
    }
    if (!window.recordFile.empty())
        out << "play: --record records the window, and this run has none: nothing is recorded\n";
    long long frames = Game::framesFor(seconds, options.fps);
    AppServices* app = game.world().service<AppServices>();
    for (long long i = 0; i < frames && !(app && app->quitRequested()); ++i) game.runFrames(1);
    game.world().log().setEcho({});
    out << "play: stopped after " << game.world().time().realTime() << " s in scene "
        << game.world().activeSceneName() << '\n';
    return 0;
}

}  // namespace wg
