#include "app/commands/commands.h"
#include "app/demo/demo_playthrough.h"
#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/scenario_check.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/temp_dir.h"
#include "app/scenario_lang/scenario_parser.h"
#include "engine/reflect/registry.h"

namespace wg {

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
    auto transcript = [&out](const std::string& line) { out << line << '\n'; };
    scenario::ScenarioResult result = scenario::runSteps(sc, game, transcript);
    for (const auto& f : result.failures) out << f << '\n';
    out << "demo: " << (result.passed ? "every check held" : "some checks failed") << '\n';
    return result.passed ? 0 : 1;
}

}  // namespace wg
