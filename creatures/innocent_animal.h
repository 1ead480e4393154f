#pragma once
// InnocentAnimal: a peaceful animal that waits in place. Tagged "Innocent", it stands its ground
// when an enemy touches it: every physics step of the contact drains 5 health per second and plays
// its defend clip; at 5 health or less it advances the level's task list by two, once. Not tagged
// "Innocent", it flees to `target` at the first enemy contact and never stops fleeing. An attack is
// logged ("UnderAttack") once, when it begins; the contact ending closes it.
//
// PathLength is provided, as for PlayersAnimal.
#include <cstdint>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"

namespace wg {

class InnocentAnimal : public ScriptComponent {
  public:
    enum class AnimState : std::int32_t { idle = 0, move = 1, Run = 2, Defend = 3, Attack = 4 };

    Ref<SceneObject> target;
    bool IsWaveActive = false;
    bool IsRunForLife = false;
    std::string WalkAnim, RunAnim, IdleAnim, AttackAnim, DefendAnim;
    float Health = 100.0f;
    AnimState state = AnimState::idle;

    static void describe(Describe<InnocentAnimal>& d);

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Enemy"; }  // all it reacts to
    void onTriggerDwell(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void WaveStatus();
    float PathLength(glm::vec3 targetPosition);

    bool nearDeathReported() const { return isOnce; }

  private:
    void AnimatorState(AnimState s);
    void logAttack();

    NavPath path;
    float elapsed = 0.0f;
    bool IsTargetAssign = false;
    bool IsTargetInRange = false;
    Ref<NavAgent> agent;
    Ref<ClipPlayer> Anim;
    bool isOnce = false;
    // "UnderAttack" is logged once per attack, when it begins, not on every step of the contact.
    bool attackLogged_ = false;
};

WG_ENUM(InnocentAnimal::AnimState, {"idle", 0}, {"move", 1}, {"Run", 2}, {"Defend", 3}, {"Attack", 4})

}  // namespace wg
