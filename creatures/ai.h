#pragma once
// AI: a gunman. It stands until its target (the player's character, found by its rigid-body mover)
// comes closer than SafeDistance, then chases it for good: within the agent's stopping distance it
// stops, opens its turret's sphere, takes the aim posture and faces the target; beyond it, it runs
// with the sphere closed. The turret switches itself on when the target enters the sphere.
// A gunman without a navigation agent cannot walk: he fights from where he stands, as one within
// his stopping distance does (sphere, aim posture, facing and animation), and only the agent's
// steps are left out. "target==" is logged when the shooting begins or turns to another target.
#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"
#include "platform/character/turret.h"

namespace wg {

class AI : public ScriptComponent {
  public:
    Ref<SceneObject> Target;
    bool IsPLayerInRange = false;
    bool IsAttacking = false;
    float SafeDistance = 0.0f;
    Ref<wg::Turret> Turret;
    Ref<SceneObject> Rig;
    Ref<SceneObject> rigParent;

    static void describe(Describe<AI>& d) {
        d.field("Target", &AI::Target);
        d.field("IsPLayerInRange", &AI::IsPLayerInRange);
        d.field("IsAttacking", &AI::IsAttacking);
        d.field("SafeDistance", &AI::SafeDistance);
        d.field("Turret", &AI::Turret);
        d.field("Rig", &AI::Rig);
        d.field("rigParent", &AI::rigParent);
    }

    void onFirstTick() override;
    void onPhysicsTick() override;

  private:
    bool withinReach() const;
    void shoot();
    void chase();
    void setSphere(bool on);
    void setMotion(bool running);

    Ref<NavAgent> Agent;
    Ref<AnimParams> Anim;
    bool shooting_ = false;
    Ref<SceneObject> loggedTarget_;
};

}  // namespace wg
