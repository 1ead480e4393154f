/*
 * Each physics tick looks the player up again and runs either patrol() or attack(), chosen by
 * IsInRange. The trigger sets that flag and nothing here clears it, so the patrol is not resumed.
 */
#include "creatures/archer_enemy_ai.h"

#include <algorithm>

#include "creatures/steering.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace wg {

void ArcherEnemyAI::onFirstTick() {
    Anim = object().get<AnimParams>();
    Agent = object().get<NavAgent>();
    Player = world()->findWithTag("Player");
}

void ArcherEnemyAI::onPhysicsTick() {
    PlayerTran = world()->findWithTag("Player");
    if (IsInRange)
        attack();
    else
        patrol();
}

void ArcherEnemyAI::attack() {
    if (!PlayerTran) return;
    if (Agent) Agent->setDestination(PlayerTran->position());
    steering::faceTowards(object(), PlayerTran->position(), world()->time().deltaTime());
    setParameter("IsAttack");
}

void ArcherEnemyAI::patrol() {
    if (WayPoints.empty() || !Agent) return;
    const int count = static_cast<int>(WayPoints.size());
    // The clamp needs at least one point, which the return above ensures. With 3 points, an index
    // of 7 becomes 2.
    wayPointIndex = std::clamp(wayPointIndex, 0, count - 1);
    // With 3 points the index runs 0, 1, 2, 0.
    if (Agent->hasDestination() && Agent->remainingDistance() < Agent->stoppingDistance)
        wayPointIndex = wayPointIndex < count - 1 ? wayPointIndex + 1 : 0;
    // An empty entry leaves the agent's destination as it was.
    if (SceneObject* point = WayPoints[wayPointIndex].get()) Agent->setDestination(point->position());
    setParameter("IsWalk");
}

void ArcherEnemyAI::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    IsInRange = true;
    setParameter("Attack");
}

void ArcherEnemyAI::setParameter(const char* name) {
    if (Anim) Anim->setBool(name, true);
}

}  // namespace wg
