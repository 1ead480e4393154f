#include <filesystem>

#include "app/commands/commands.h"
#include "app/game.h"
#include "engine/app/app_services.h"

namespace wg {

namespace {

// The game starts at its splash scene; until that scene exists, at the demo.
std::string firstScene(const std::string& assetsDir) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(assetsDir) / "scenes" / "Splash.json", ec) ? "Splash"
                                                                                                    : "Demo";
}

}  // namespace

int runPlay(const CommonOptions& options, double seconds, std::ostream& out) {
    GameConfig config{options.assetsDir,
                      options.savePath.empty() ? SavedStore::defaultPath() : options.savePath, options.seed,
                      options.fps};
    // The desktop front end is not built yet: the game runs headless for a bounded time.
    Game game(config);
    game.world().log().setEcho([&out](const LogLine& line) { out << formatLogLine(line) << '\n'; });
    std::string scene = firstScene(options.assetsDir);
    out << "play: scene " << scene << ", " << seconds << " s at " << options.fps << " frames per second\n";
    if (!game.world().loadSceneNow(scene)) {
        game.world().log().setEcho({});
        return 1;
    }
    long long frames = Game::framesFor(seconds, options.fps);
    AppServices* app = game.world().service<AppServices>();
    for (long long i = 0; i < frames && !(app && app->quitRequested()); ++i) game.runFrames(1);
    game.world().log().setEcho({});
    out << "play: stopped after " << game.world().time().realTime() << " s in scene "
        << game.world().activeSceneName() << '\n';
    return 0;
}

}  // namespace wg
