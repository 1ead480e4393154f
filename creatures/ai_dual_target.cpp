/*
 * Steers a soldier from a script on its child object: the agent, animator, rig and turret are
 * taken from the parent, while facing and distance use the child itself. Each physics tick first
 * makes sure that a player and then a secondary target are known, and only then lets hunt() act on
 * Target. Target starts as the secondary one and is replaced by onTriggerEnter() or by the search
 * for an animal.
 */
#include "creatures/ai_dual_target.h"

#include <glm/geometric.hpp>

#include "creatures/steering.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace wg {

void AI_DualTarget::onFirstTick() {
    if (SceneObject* soldier = object().parent()) {
        Agent = soldier->get<NavAgent>();
        Anim = soldier->get<AnimParams>();
        Rig = steering::directChild(*soldier, "mixamorig:Hips");
        rigParent = steering::directChild(*soldier, "Aim");
        Turret = soldier->getInChildren<wg::Turret>(true);
    }
    if (SceneObject* enemy = world()->findWithTag("Enemy")) {
        SecondaryTarget = enemy;
        Target = enemy;
    }
}

void AI_DualTarget::onPhysicsTick() {
    // Until a player is found, each tick ends here, even if an enemy is already in Target.
    if (!PrimaryTarget) {
        PrimaryTarget = world()->findWithTag("Player");
        return;
    }
    // A new animal takes over Target as well, whatever it held; the hunt resumes on the next tick.
    if (!SecondaryTarget) {
        if (SceneObject* animal = world()->findWithTag("Animal")) {
            SecondaryTarget = animal;
            Target = animal;
        }
        return;
    }
    if (Target) hunt();
}

// Works in two passes: the first moves or stops the soldier at any distance, the second runs only
// nearer than SafeDistance and also sets the turret.
void AI_DualTarget::hunt() {
    const float dt = world()->time().deltaTime();
    const glm::vec3 at = Target->position();
    if (Agent) Agent->setDestination(at);
    bool shooting = withinStoppingDistance();
    if (Agent) Agent->isStopped = shooting;
    setMotion(!shooting);
    if (shooting) {
        steering::takeAimPosture(Rig.get(), rigParent.get());
        steering::faceTowards(object(), at, dt);
    } else {
        steering::takeRunPosture(Rig.get(), rigParent.get());
    }
    // At or beyond SafeDistance the turret keeps the state it last had. With SafeDistance 10, a
    // target at 10 returns here and one at 9.9 goes on.
    if (glm::distance(at, object().position()) >= SafeDistance) return;
    steering::faceTowards(object(), at, dt);
    shooting = withinStoppingDistance();
    if (Agent) Agent->isStopped = shooting;
    setMotion(!shooting);
    if (Turret) Turret->setEnabled(shooting);
}

void AI_DualTarget::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) Target = PrimaryTarget;
}

bool AI_DualTarget::withinStoppingDistance() const {
    // Without an agent he cannot walk, so he fights from where he stands.
    return !Agent || Agent->remainingDistance() <= Agent->stoppingDistance;
}

void AI_DualTarget::setMotion(bool running) {
    if (!Anim) return;
    Anim->setBool("IsRun", running);
    Anim->setBool("IsWalk", false);
    Anim->setBool("IsIdle", false);
    Anim->setBool("IsShot", !running);
}

}  // namespace wg
