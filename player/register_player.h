#pragma once

namespace wg {

class TypeRegistry;

// Scene-file types of the player's own scripts and the health hooks, and the two hooks the
// character kit calls: the death hook (kill counters) and the footstep hook (water splashes).
void registerPlayerScripts(TypeRegistry& registry);

}  // namespace wg
