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
    if (!Target) {
        if (auto* character = world()->findComponent<RigidbodyCharacter>()) Target = &character->object();
        return;
    }
    const float d = glm::distance(Target->position(), object().position());
    if (IsAttacking && Agent) {
        Agent->setDestination(Target->position());
        if (Agent->remainingDistance() <= Agent->stoppingDistance)
            shoot();
        else
            chase();
    }
    if (d < SafeDistance) IsAttacking = true;
}

void AI::shoot() {
    setSphere(true);
    Agent->isStopped = true;
    world()->log().info("target==" + Target->name());
    setMotion(false);
    steering::takeAimPosture(Rig.get(), rigParent.get());
    steering::faceTowards(object(), Target->position(), world()->time().deltaTime());
}

void AI::chase() {
    setMotion(true);
    setSphere(false);
    Agent->isStopped = false;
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
