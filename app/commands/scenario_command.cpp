/*
 * Runs the scenario files one after another, printing PASS or FAIL for each and, after a FAIL, its
 * messages and the end of its log. A failure does not stop the files that follow; it is counted,
 * and one is enough to make the exit status 1.
 */
#include <algorithm>

#include "app/commands/commands.h"
#include "app/register_all.h"
#include "app/scenario/scenario_check.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario_lang/scenario_parser.h"
#include "engine/reflect/registry.h"

namespace wg {

namespace {

// Enough of a failed scenario's log to see what led up to the failure.
constexpr size_t kLogTail = 30;

void printLogTail(const std::vector<std::string>& log, std::ostream& out) {
    if (log.empty()) return;
    // Sizes are unsigned, so the comparison guards the subtraction: a log of 12 lines starts at 0
    // instead of wrapping round, and one of 100 lines starts at 70.
    size_t from = log.size() > kLogTail ? log.size() - kLogTail : 0;
    out << "  log" << (from ? " (last " + std::to_string(kLogTail) + " lines)" : std::string()) << ":\n";
    for (size_t i = from; i < log.size(); ++i) out << "  | " << log[i] << '\n';
}

}  // namespace

int runScenarios(const CommonOptions& options, const std::vector<std::string>& files, std::ostream& out) {
    // Refused with 2 before a file is read, which keeps a wrong call apart from a failed scenario.
    if (!options.savePath.empty()) {
        out << "wildguard scenario: --save does not apply: every scenario starts with a fresh store\n";
        return 2;
    }
    // checkNames is handed this registry for every file, so the scripts are registered before the
    // loop.
    registerAllScripts(TypeRegistry::global());
    scenario::RunSettings settings{options.assetsDir, options.seed, options.fps, {}};
    int passed = 0, failed = 0;
    for (const std::string& file : files) {
        scenario::Scenario sc = scenario::loadScenario(file);
        scenario::checkNames(sc, TypeRegistry::global());
        scenario::ScenarioResult result = scenario::runScenario(sc, settings);
        if (result.passed) {
            ++passed;
            out << "PASS " << file << '\n';
            continue;
        }
        ++failed;
        out << "FAIL " << file << '\n';
        for (const auto& f : result.failures) out << f << '\n';
        printLogTail(result.log, out);
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace wg
