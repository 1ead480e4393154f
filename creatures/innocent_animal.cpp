/*
 * Handles two kinds of animal, told apart by the object's own tag. One tagged "Innocent" stays
 * under attack while an enemy is in its trigger: it loses health, defends itself and reports to
 * the TaskController once. Any other animal is set running towards target by the enemy's entry,
 * and WaveStatus() then steers it on each physics tick.
 */
#include "creatures/innocent_animal.h"

#include "creatures/steering.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "mission/task_controller.h"

namespace wg {

void InnocentAnimal::describe(Describe<InnocentAnimal>& d) {
    d.field("target", &InnocentAnimal::target);
    d.field("IsWaveActive", &InnocentAnimal::IsWaveActive);
    d.field("IsRunForLife", &InnocentAnimal::IsRunForLife);
    d.field("WalkAnim", &InnocentAnimal::WalkAnim);
    d.field("RunAnim", &InnocentAnimal::RunAnim);
    d.field("IdleAnim", &InnocentAnimal::IdleAnim);
    d.field("AttackAnim", &InnocentAnimal::AttackAnim);
    d.field("DefendAnim", &InnocentAnimal::DefendAnim);
    d.field("Health", &InnocentAnimal::Health);
    d.field("state", &InnocentAnimal::state);
    d.method("WaveStatus", &InnocentAnimal::WaveStatus);
}

// The agent starts stopped and is released by WaveStatus() when there is a way to run.
void InnocentAnimal::onFirstTick() {
    Anim = object().get<ClipPlayer>();
    agent = object().get<NavAgent>();
    elapsed = 0.0f;
    AnimatorState(AnimState::idle);
    if (agent) agent->isStopped = true;
}

void InnocentAnimal::onPhysicsTick() {
    elapsed += world()->time().deltaTime();
    if (elapsed > 1.0f) {
        // Subtracting the second, rather than resetting to zero, keeps the remainder: 1.02 becomes
        // 0.02, so the interval does not drift.
        elapsed -= 1.0f;
        if (!IsTargetAssign && !target) IsTargetAssign = true;
    }
    WaveStatus();
}

void InnocentAnimal::WaveStatus() {
    if (!IsRunForLife || !target) return;
    IsWaveActive = false;
    if (!agent) return;
    agent->setDestination(target->position());
    // At or within the stopping distance, both the stopped flag and the clip stay as they are.
    if (agent->remainingDistance() > agent->stoppingDistance) {
        agent->isStopped = false;
        AnimatorState(AnimState::Run);
    }
}

void InnocentAnimal::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Enemy")) return;
    if (object().compareTag("Innocent"))
        logAttack();
    else
        IsRunForLife = true;
}

// Rearms the log line. If another enemy is still inside, its next dwell logs again.
void InnocentAnimal::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Enemy")) attackLogged_ = false;
}

void InnocentAnimal::logAttack() {
    if (attackLogged_) return;
    attackLogged_ = true;
    world()->log().info("UnderAttack");
}

void InnocentAnimal::onTriggerDwell(Collider& other) {
    if (!other.object().compareTag("Enemy") || !object().compareTag("Innocent")) return;
    // Scaling by the tick's length makes the loss 5 points a second at any tick rate: from 100,
    // the threshold of 5 is reached after 19 seconds.
    Health -= 5.0f * world()->time().deltaTime();
    // isOnce is set only after a controller has been told, so while none exists the report is
    // tried again on later dwells.
    if (Health <= 5.0f && !isOnce && TaskController::instance) {
        TaskController::instance->TaskUpdate(2);
        isOnce = true;
    }
    logAttack();
    AnimatorState(AnimState::Defend);
}

// Keeps the calculated path in the member and returns its length; without an agent the result is 0
// and the stored path is untouched.
float InnocentAnimal::PathLength(glm::vec3 targetPosition) {
    if (!agent) return 0.0f;
    path = agent->calculatePath(targetPosition);
    return path.length();
}

void InnocentAnimal::AnimatorState(AnimState s) {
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
        case AnimState::Defend:
            steering::fadeToClip(Anim.get(), DefendAnim);
            break;
        case AnimState::Attack:
            steering::fadeToClip(Anim.get(), AttackAnim);
            break;
    }
}

}  // namespace wg
