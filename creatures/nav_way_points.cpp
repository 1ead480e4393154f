/*
 * Drives an enemy from its flags and the player's distance, tested afresh on each tick. The tests
 * are separate ifs that share IsAttack: approach() sets it and nothing here clears it, so the
 * first approach ends patrolling in favour of the far chase.
 */
#include "creatures/nav_way_points.h"

#include <glm/geometric.hpp>

#include "creatures/ai_look.h"
#include "engine/core/world.h"

namespace wg {

void NavWayPoints::onFirstTick() {
    thisTransform = &object();
    agent_ = object().get<wg::NavAgent>();
    anim_ = object().get<AnimParams>();
    if (SceneObject* manager = world()->findByName("GameManager")) Manager = manager->get<gameManager>();
    PlayerTransform = world()->findWithTag("Player");
}

void NavWayPoints::onTick() {
    // playerDistance() and approach() dereference the player unchecked, so this guard must come
    // first.
    if (!PlayerTransform) return;
    if (!IsAttack && !IsReach && !IsEnemyGotFirstBullet && playerDistance() > 50.0f) patrol();
    if (IsAttack && !IsReach && !IsEnemyGotFirstBullet && playerDistance() > 50.0f) {
        setDestination(PlayerTransform->position());
        setRunning(true);
        // Logged when the far chase begins, not on every tick of it.
        if (!chasingFromAfar_) world()->log().info(" in Range");
        chasingFromAfar_ = true;
        setStoppingDistance(30.0f);
    } else {
        // Leaving the far chase re-arms the log line: an engaged soldier at 60, then 45, then 55
        // units logs twice.
        chasingFromAfar_ = false;
    }
    if (playerDistance() < 40.0f && !IsEnemyGotFirstBullet) {
        setStoppingDistance(30.0f);
        approach();
    }
    // The bullet flag makes the three tests above fail, so this branch alone steers.
    if (IsEnemyGotFirstBullet) {
        setStoppingDistance(30.0f);
        if (agent_) agent_->speed = 8.0f;
        approach();
    }
}

float NavWayPoints::playerDistance() const {
    return glm::distance(object().position(), PlayerTransform->position());
}

void NavWayPoints::patrol() {
    if (wayPoints.empty()) return;
    const int count = static_cast<int>(wayPoints.size());
    if (wayPointIndex < 0 || wayPointIndex >= count) wayPointIndex = 0;
    setStoppingDistance(5.0f);
    SceneObject* current = wayPoints[wayPointIndex].get();
    // A missing waypoint counts as distance 0, so the index moves past it instead of stalling
    // there.
    const float dw = current ? glm::distance(object().position(), current->position()) : 0.0f;
    if (wayPointIndex < count - 1 && dw <= 5.0f)
        ++wayPointIndex;
    else if (wayPointIndex >= count - 1)
        wayPointIndex = 0;
    if (SceneObject* next = wayPoints[wayPointIndex].get()) setDestination(next->position());
    setRunning(true);
}

void NavWayPoints::approach() {
    setDestination(PlayerTransform->position());
    setRunning(true);
    // Both callers set the stopping distance to 30 first, so at 25 units the running flag just set
    // is turned off again and the soldier idles.
    if (agent_ && playerDistance() <= agent_->stoppingDistance) setRunning(false);
    IsAttack = true;
    if (auto* look = object().get<AILook>()) look->setEnabled(true);
}

void NavWayPoints::setStoppingDistance(float distance) {
    if (agent_) agent_->stoppingDistance = distance;
}

void NavWayPoints::setDestination(glm::vec3 point) {
    if (agent_) agent_->setDestination(point);
}

// Keeps the two parameters opposite. AnimParams logs an error for a name its controller does not
// declare.
void NavWayPoints::setRunning(bool running) {
    if (!anim_) return;
    anim_->setBool("Run", running);
    anim_->setBool("Idle", !running);
}

}  // namespace wg
