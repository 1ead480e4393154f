#pragma once

namespace wg {

class TypeRegistry;

// Scene-file types of the trigger checks, the capture, the timed switches and the scene props.
void registerMissionPropScripts(TypeRegistry& registry);

}  // namespace wg
