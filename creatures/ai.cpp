/*
 * Runs a gunman in two stages: until IsAttacking is set, each physics tick only measures the
 * distance to Target, and from then on each tick ends in either shoot() or chase(). The first tick
 * collects the components and rig parts that both use, and leaves the turret off with its sphere
 * closed. withinReach() makes the choice from the agent's remaining distance, so the destination
 * is refreshed before it is asked.
 */
#include "creatures/ai.h"

#include <glm/geometric.hpp>

#include "creatures/steering.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "platform/character/rigidbody_character.h"

namespace wg {

void AI::onFirstTick() {
    Agent = object().get<NavAgent>();
    Anim = object().get<AnimParams>();
    Rig = steering::directChild(object(), "mixamorig:Hips");
    rigParent = steering::directChild(object(), "Aim");
    Turret = object().getInChildren<wg::Turret>(true);
    if (Turret) {
        Turret->setEnabled(false);
        setSphere(false);
    }
}

void AI::onPhysicsTick() {
    // The tick that finds the character ends here, so distances are first measured on the next
    // one.
    if (!Target) {
        if (auto* character = world()->findComponent<RigidbodyCharacter>()) Target = &character->object();
        return;
    }
    const float d = glm::distance(Target->position(), object().position());
    if (IsAttacking) {
        if (Agent) Agent->setDestination(Target->position());
        if (withinReach())
            shoot();
        else
            chase();
    }
    // Tested after the attack step, so the hunt starts on the following tick. The comparison is
    // strict: with SafeDistance 10, a target at exactly 10 does not start it.
    if (d < SafeDistance) IsAttacking = true;
}

bool AI::withinReach() const {
    return !Agent || Agent->remainingDistance() <= Agent->stoppingDistance;
}

void AI::shoot() {
    setSphere(true);
    if (Agent) Agent->isStopped = true;
    // Logged when the shooting begins or turns to another target, not on every tick of it.
    if (!shooting_ || loggedTarget_.get() != Target.get()) world()->log().info("target==" + Target->name());
    shooting_ = true;
    loggedTarget_ = Target.get();
    setMotion(false);
    steering::takeAimPosture(Rig.get(), rigParent.get());
    steering::faceTowards(object(), Target->position(), world()->time().deltaTime());
}

// Clearing shooting_ makes the next shoot() log its target again, even when the target is the
// same.
void AI::chase() {
    shooting_ = false;
    setMotion(true);
    setSphere(false);
    if (Agent) Agent->isStopped = false;
    steering::takeRunPosture(Rig.get(), rigParent.get());
}

void AI::setSphere(bool on) {
    if (Turret)
        if (SphereCollider* sphere = Turret->sphere()) sphere->setEnabled(on);
}

void AI::setMotion(bool running) {
    if (!Anim) return;
    Anim->setBool("IsRun", running);
    Anim->setBool("IsWalk", false);
    Anim->setBool("IsIdle", false);
    Anim->setBool("IsShot", !running);
}

}  // namespace wg
