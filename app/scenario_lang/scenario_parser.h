#pragma once
// Reads scenario text (docs/scenario-format.md) into steps. Every bad line is reported with its
// number; the parser never throws, whatever the input.
#include <string>
#include <string_view>

#include "app/scenario_lang/scenario.h"

namespace wg::scenario {

Scenario parseScenario(std::string_view text, const std::string& file);
// Reads the file; a file that cannot be read is one error at line 0.
Scenario loadScenario(const std::string& path);

}  // namespace wg::scenario
