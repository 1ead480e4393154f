/*
 * Drives a predator through flags that the triggers set and WaveStatus() reads on each physics
 * tick. Touching an innocent animal sets IsAttacking, which attacks at any distance; detecting the
 * player sets IsPlayerInRange, which attacks only once the agent is near enough. Clip changes go
 * through AnimatorState().
 */
#include "creatures/attacking_animal.h"

#include "creatures/steering.h"
#include "engine/physics/collider.h"

namespace wg {

void AttackingAnimal::describe(Describe<AttackingAnimal>& d) {
    d.field("target", &AttackingAnimal::target);
    d.field("IsAttacking", &AttackingAnimal::IsAttacking);
    d.field("IsPlayerDetect", &AttackingAnimal::IsPlayerDetect);
    d.field("IsPlayerInRange", &AttackingAnimal::IsPlayerInRange);
    d.field("WalkAnim", &AttackingAnimal::WalkAnim);
    d.field("RunAnim", &AttackingAnimal::RunAnim);
    d.field("IdleAnim", &AttackingAnimal::IdleAnim);
    d.field("AttackAnim", &AttackingAnimal::AttackAnim);
    d.field("state", &AttackingAnimal::state);
    d.method("WaveStatus", &AttackingAnimal::WaveStatus);
    d.method("CallOnPlayerDetect", &AttackingAnimal::CallOnPlayerDetect);
}

// The clip player must be fetched before AnimatorState(), which hands it to the fade. The run clip
// is asked for even when there is no target yet.
void AttackingAnimal::onFirstTick() {
    Anim = object().get<ClipPlayer>();
    agent = object().get<NavAgent>();
    elapsed = 0.0f;
    AnimatorState(AnimState::Run);
}

void AttackingAnimal::onPhysicsTick() {
    WaveStatus();
}

void AttackingAnimal::WaveStatus() {
    if (!target) return;
    // Set before the distance test below, so that the test concerns the target's present position.
    if (agent) agent->setDestination(target->position());
    if (IsAttacking) {
        if (agent) agent->isStopped = true;
        AnimatorState(AnimState::Attack);
    }
    // Needs an agent, unlike the attack above. With a stopping distance of 2, a remaining distance
    // of exactly 2 already attacks.
    if (IsPlayerInRange && agent && agent->remainingDistance() <= agent->stoppingDistance) {
        agent->isStopped = true;
        AnimatorState(AnimState::Attack);
    }
}

// Dropping IsAttacking ends the attack at any distance, so the next one waits for the stopping
// distance.
void AttackingAnimal::CallOnPlayerDetect() {
    IsAttacking = false;
    IsPlayerInRange = true;
    AnimatorState(AnimState::Run);
}

void AttackingAnimal::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Innocent")) IsAttacking = true;
}

void AttackingAnimal::AnimatorState(AnimState s) {
    switch (s) {
        case AnimState::idle:
            steering::fadeToClip(Anim.get(), IdleAnim);
            break;
        case AnimState::move:
            steering::fadeToClip(Anim.get(), WalkAnim);
            break;
        case AnimState::Run:
            steering::fadeToClip(Anim.get(), RunAnim);
            break;
        case AnimState::Attack:
            steering::fadeToClip(Anim.get(), AttackAnim);
            break;
    }
}

}  // namespace wg
