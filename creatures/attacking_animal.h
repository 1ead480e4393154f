#pragma once
// AttackingAnimal: a predator. It runs at `target`, stops for good to attack an innocent animal
// that touches it, and once the player is detected (AnimalTrigger or CallOnPlayerDetect) attacks the
// player within its stopping distance. Nothing here clears the agent's stopped flag. Without a
// target the movement step does nothing.
#include <cstdint>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"

namespace wg {

class AnimalTrigger;

class AttackingAnimal : public ScriptComponent {
  public:
    enum class AnimState : std::int32_t { idle = 0, move = 1, Run = 2, Attack = 3 };

    Ref<SceneObject> target;
    bool IsAttacking = false;
    bool IsPlayerDetect = false;
    bool IsPlayerInRange = false;
    std::string WalkAnim, RunAnim, IdleAnim, AttackAnim;
    AnimState state = AnimState::idle;

    static void describe(Describe<AttackingAnimal>& d);

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Innocent"; }  // all it reacts to

    void WaveStatus();
    void CallOnPlayerDetect();

  private:
    void AnimatorState(AnimState s);

    NavPath path;
    float elapsed = 0.0f;
    bool IsTargetAssign = false;
    bool IsTargetInRange = false;
    Ref<NavAgent> agent;
    Ref<ClipPlayer> Anim;
};

WG_ENUM(AttackingAnimal::AnimState, {"idle", 0}, {"move", 1}, {"Run", 2}, {"Attack", 3})

}  // namespace wg
