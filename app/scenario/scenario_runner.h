#pragma once
// Runs a parsed scenario against a game and collects the failed expectations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scenario_lang/scenario.h"

namespace wg {
class Game;
}

namespace wg::scenario {

// Receives each step as it runs and each log line as it is written (the demo's transcript).
using Transcript = std::function<void(const std::string&)>;

struct RunSettings {
    std::string assetsDir;
    uint64_t seed = 1;
    int fps = 60;
    Transcript transcript;
};

struct ScenarioResult {
    bool passed = false;
    // "FILE:LINE: expected ..., found ..." for each failed expectation or step that could not run.
    std::vector<std::string> failures;
    std::vector<std::string> log;  // the game's log, formatted
};

// Runs the steps on a game whose store is ready; a step that cannot run (no such object, a scene
// that does not load) ends the run, a failed expectation does not.
ScenarioResult runSteps(const Scenario& scenario, Game& game, const Transcript& transcript = {});

// Runs the scenario in a fresh game with a fresh store in a temporary file, removed afterwards.
// A scenario with bad lines is not run: its errors are its failures.
ScenarioResult runScenario(const Scenario& scenario, const RunSettings& settings);

}  // namespace wg::scenario
