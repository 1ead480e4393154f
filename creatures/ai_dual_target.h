#pragma once
// AI_DualTarget: a gunman driven from a child of the soldier. It hunts a secondary target first (an
// "Enemy", or else an "Animal"), switches to the player when the player enters its trigger volume,
// and takes the next "Animal" once the secondary target is gone. Close to its target (SafeDistance)
// it switches the turret itself: on while shooting, off while chasing. Without a navigation agent
// the soldier cannot walk and fights from where he stands; only the agent's steps are left out.
#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"
#include "platform/character/turret.h"

namespace wg {

class AI_DualTarget : public ScriptComponent {
  public:
    Ref<SceneObject> Target;
    Ref<SceneObject> PrimaryTarget;
    Ref<SceneObject> SecondaryTarget;
    float SafeDistance = 0.0f;
    Ref<SceneObject> Rig;
    Ref<SceneObject> rigParent;

    static void describe(Describe<AI_DualTarget>& d) {
        d.field("Target", &AI_DualTarget::Target);
        d.field("PrimaryTarget", &AI_DualTarget::PrimaryTarget);
        d.field("SecondaryTarget", &AI_DualTarget::SecondaryTarget);
        d.field("SafeDistance", &AI_DualTarget::SafeDistance);
        d.field("Rig", &AI_DualTarget::Rig);
        d.field("rigParent", &AI_DualTarget::rigParent);
    }

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Player"; }  // all it reacts to

    wg::Turret* turret() const { return Turret.get(); }

  private:
    bool withinStoppingDistance() const;
    void setMotion(bool running);
    void hunt();

    Ref<NavAgent> Agent;
    Ref<AnimParams> Anim;
    Ref<wg::Turret> Turret;
};

}  // namespace wg
