/*
 * Keeps an animal near the player by sending its agent to the player's position on each physics
 * step, then choosing the idle or run clip from the path that remains. The physics step finds the
 * player and calls WaveStatus(), which is also exposed through describe() and so checks its own
 * preconditions.
 */
#include "creatures/players_animal.h"

#include "creatures/steering.h"
#include "engine/core/world.h"

namespace wg {

void PlayersAnimal::describe(Describe<PlayersAnimal>& d) {
    d.field("target", &PlayersAnimal::target);
    d.field("IsWaveActive", &PlayersAnimal::IsWaveActive);
    d.field("Player", &PlayersAnimal::Player);
    d.field("WalkAnim", &PlayersAnimal::WalkAnim);
    d.field("RunAnim", &PlayersAnimal::RunAnim);
    d.field("IdleAnim", &PlayersAnimal::IdleAnim);
    d.field("state", &PlayersAnimal::state);
    d.method("WaveStatus", &PlayersAnimal::WaveStatus);
}

void PlayersAnimal::onFirstTick() {
    Anim = object().get<ClipPlayer>();
    agent = object().get<NavAgent>();
    elapsed = 0.0f;
}

void PlayersAnimal::onPhysicsTick() {
    // The search repeats until a player turns up; the step that finds one returns, so following
    // starts on the next.
    if (!Player) {
        Player = world()->findWithTag("Player");
        return;
    }
    elapsed += world()->time().deltaTime();
    if (elapsed > 1.0f) {
        // Subtracting keeps the remainder: 1.02 leaves 0.02, so the one-second beat does not
        // drift.
        elapsed -= 1.0f;
        if (!IsTargetAssign && !target) IsTargetAssign = true;
    }
    WaveStatus();
}

void PlayersAnimal::WaveStatus() {
    if (target || !Player) return;
    IsWaveActive = false;
    if (!agent) return;
    agent->setDestination(Player->position());
    if (agent->remainingDistance() <= agent->stoppingDistance) {
        agent->isStopped = true;
        AnimatorState(AnimState::idle);
    } else {
        // Both branches write isStopped, so a halted agent is released once the remaining distance
        // exceeds the stopping distance again.
        agent->isStopped = false;
        AnimatorState(AnimState::Run);
    }
}

float PlayersAnimal::PathLength(glm::vec3 targetPosition) {
    // Without an agent the result is 0, which a caller cannot tell from a path of no length.
    if (!agent) return 0.0f;
    path = agent->calculatePath(targetPosition);
    return path.length();
}

void PlayersAnimal::AnimatorState(AnimState s) {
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
    }
}

}  // namespace wg
