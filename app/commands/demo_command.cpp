#include <string_view>

#include "app/commands/commands.h"
#include "app/demo/demo_playthrough.h"
#include "app/demo/story_transcript.h"
#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/scenario_check.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/temp_dir.h"
#include "app/scenario_lang/scenario_parser.h"
#include "engine/reflect/registry.h"

namespace wg {

namespace {

// The player's own moves are told; the checks and waits between them are not. Footstep lines
// are left out of the log: a walk writes dozens of them.
bool worthTelling(std::string_view line) {
    if (line.starts_with("> ")) {
        for (std::string_view verb : {"> click", "> hold", "> key", "> teleport", "> call"})
            if (line.starts_with(verb)) return true;
        return false;
    }
    return !line.ends_with("] foot");
}

}  // namespace

int runDemo(const CommonOptions& options, std::ostream& out) {
    registerAllScripts(TypeRegistry::global());
    scenario::Scenario sc = scenario::parseScenario(demoPlaythrough(), "demo");
    scenario::checkNames(sc, TypeRegistry::global());
    for (const auto& e : sc.errors) out << scenario::formatError(sc.file, e) << '\n';
    if (!sc.ok()) return 1;
    // The demo leaves the player's own store alone unless told where to keep one.
    TempDir dir;
    if (options.savePath.empty() && !dir.ok()) {
        out << "demo: " << dir.error() << '\n';
        return 1;
    }
    std::string savePath = options.savePath.empty() ? dir.path() + "/store.db" : options.savePath;
    Game game(GameConfig{options.assetsDir, savePath, options.seed, options.fps});
    auto print = [&out](const std::string& line) { out << line << '\n'; };
    StoryTranscript story(print);
    game.setFrameObserver([&] { story.afterFrame(game.world(), game.store()); });
    story.attach(game.world());
    // Log lines come stamped with game time; the story stamps everything with the time of play.
    auto transcript = [&](const std::string& line) {
        if (!worthTelling(line)) return;
        if (line.starts_with("> ")) {
            story.say(game.world(), "you: " + line.substr(2));
            return;
        }
        const size_t stampEnd = line.find("] ");
        story.tellLog(game.world(), stampEnd == std::string::npos ? line : line.substr(stampEnd + 2));
    };
    scenario::ScenarioResult result = scenario::runSteps(sc, game, transcript);
    game.setFrameObserver({});
    for (const auto& f : result.failures) out << f << '\n';
    story.printStore(game.store());
    out << "demo: " << (result.passed ? "every check held" : "some checks failed") << '\n';
    return result.passed ? 0 : 1;
}

}  // namespace wg
