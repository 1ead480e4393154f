#pragma once
// EnemyDeathCount: on the parent or grandparent of a group that must be killed; counts the group's
// deaths (the death hook calls KillCount) and, on exactly the `HowManyToKill`-th, advances the task
// sequence (hasNextScene) or completes the level. Later deaths do nothing; a target of 0 or less
// never fires.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class Health;

class EnemyDeathCount : public ScriptComponent {
  public:
    int HowManyToKill = 0;
    int HasKilled = 0;
    bool hasNextScene = false;

    static void describe(Describe<EnemyDeathCount>& d);

    void KillCount();

    // The death hook: counts the death on the dying character's parent, then on its grandparent.
    static void onDeath(Health& dying);
};

}  // namespace wg
