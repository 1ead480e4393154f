#pragma once
// ArcherEnemyAI: an archer that patrols the closed loop of WayPoints and, once the player enters its
// trigger volume, walks at the player with its attack animation for good.
//
// It moves on to the next patrol point when its agent, sent to the current one, has come strictly
// within its stopping distance; before it has been sent anywhere it first walks to its starting
// point (so an archer starting at the last point reaches it, then goes to point 0). A starting index
// outside the list is brought into it.
#include <vector>

#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"

namespace wg {

class ArcherEnemyAI : public ScriptComponent {
  public:
    Ref<AnimParams> Anim;
    Ref<SceneObject> Player;
    Ref<SceneObject> PlayerTran;
    bool IsInRange = false;
    std::vector<Ref<SceneObject>> WayPoints;
    int wayPointIndex = 0;
    Ref<SceneObject> DeadBody;

    static void describe(Describe<ArcherEnemyAI>& d) {
        d.field("Anim", &ArcherEnemyAI::Anim);
        d.field("Player", &ArcherEnemyAI::Player);
        d.field("PlayerTran", &ArcherEnemyAI::PlayerTran);
        d.field("IsInRange", &ArcherEnemyAI::IsInRange);
        d.field("WayPoints", &ArcherEnemyAI::WayPoints);
        d.field("wayPointIndex", &ArcherEnemyAI::wayPointIndex);
        d.field("DeadBody", &ArcherEnemyAI::DeadBody);
    }

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Player"; }  // all it reacts to

  private:
    void attack();
    void patrol();
    void setParameter(const char* name);

    Ref<NavAgent> Agent;
    bool isAttacking = false;
    bool isOnce = false;
};

}  // namespace wg
