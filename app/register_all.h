#pragma once
// The one list of every scene-file type the game knows: the engine's components and each game
// folder's scripts.
namespace wg {

class TypeRegistry;
void registerAllScripts(TypeRegistry& registry);

}  // namespace wg
