#pragma once
#include "engine/reflect/registry.h"

namespace wg {

// Registers the task sequence and the completion scripts as scene-file types.
void registerMissionScripts(TypeRegistry& registry);

}  // namespace wg
