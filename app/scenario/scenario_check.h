#pragma once
// Checks a parsed scenario's names against what the game knows, before it runs: component types,
// their methods and fields, and key names. Each unknown name is a bad line.
#include "app/scenario_lang/scenario.h"

namespace wg {
class TypeRegistry;
}

namespace wg::scenario {

void checkNames(Scenario& scenario, const TypeRegistry& registry);

}  // namespace wg::scenario
