#pragma once
// The two points where the kit calls into the game. The game installs its functions once, from its
// register function; an empty hook is skipped.
//   - the death hook runs at every death of a Health, first of all: before the health's own death
//     listeners and before its on-death objects are switched on;
//   - the footstep hook runs at every footstep of a walking character with the stepping foot's
//     index (0, 1, 0, 1, ...), after the kit has written the log line "foot".
#include <functional>

namespace wg {

class Health;
class SceneObject;

using DeathHook = std::function<void(Health& dying)>;
using FootstepHook = std::function<void(SceneObject& character, int footIndex)>;

void setDeathHook(DeathHook hook);
void setFootstepHook(FootstepHook hook);
const DeathHook& deathHook();
const FootstepHook& footstepHook();

}  // namespace wg
