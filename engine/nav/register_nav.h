#pragma once

namespace wg {

class TypeRegistry;

// Scene-file types: NavAgent, NavWalkable.
void registerNavComponents(TypeRegistry& registry);

}  // namespace wg
