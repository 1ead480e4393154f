/*
 * Reads input each frame, makes a walking direction of it and hands that to one of two ways of
 * moving before it looks at the fire key. With a RigidbodyCharacter the wish is passed on and the
 * turning happens there too, so velocity_ stays zero; without one, this class turns the object and
 * integrates velocity_ for the CharacterMover. Fire checks death and its own interval, so calls
 * from outside the tick obey the same limits.
 */
#include "platform/character/third_person_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "platform/character/combat_feedback.h"
#include "platform/character/health.h"
#include "platform/character/rigidbody_character.h"

namespace wg {

// An object without a Health counts as alive.
bool ThirdPersonPlayer::isDead() const {
    Health* h = object().get<Health>();
    return h && h->isDead();
}

glm::vec3 ThirdPersonPlayer::wishFromAxes() const {
    const Input* input = world()->service<Input>();
    if (!input) return glm::vec3(0.0f);
    glm::vec3 wish(input->axis("Horizontal"), 0.0f, input->axis("Vertical"));
    if (view) {
        const glm::vec3 f = view->forward();
        // Only the yaw is used, so a view that looks down does not slow the walk. A view facing +x
        // has a yaw of 90 degrees, which turns the forward wish (0, 0, 1) into (1, 0, 0).
        const float yaw = std::atan2(f.x, f.z);
        wish = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * wish;
    }
    const float length = glm::length(wish);
    return length > 1 ? wish / length : wish;
}

void ThirdPersonPlayer::onTick() {
    if (isDead()) return;
    const Input* input = world()->service<Input>();
    const float dt = world()->time().deltaTime();
    const glm::vec3 wish = wishFromAxes();
    const bool jump = input && input->buttonDown("Jump");
    if (auto* body = object().get<RigidbodyCharacter>()) {
        body->Move(wish, input && input->key(Key::C), jump);
    } else {
        turnTowards(wish, dt);
        moveWithMover(wish, jump, dt);
    }
    if (input && input->key(Key::Fire)) Fire();  // held down, it fires every fireInterval
}

void ThirdPersonPlayer::turnTowards(glm::vec3 direction, float dt) {
    // With no direction atan2 would give 0 and swing the character towards +z; returning keeps its
    // facing when the keys are let go.
    if (glm::length(direction) < 1e-4f) return;
    const glm::vec3 forward = object().forward();
    float yaw = std::atan2(forward.x, forward.z);
    const float diff = std::remainder(std::atan2(direction.x, direction.z) - yaw, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(turnSpeed) * dt;
    yaw += std::clamp(diff, -maxTurn, maxTurn);
    object().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void ThirdPersonPlayer::moveWithMover(glm::vec3 wish, bool jump, float dt) {
    auto* mover = object().get<CharacterMover>();
    if (!mover || !(dt > 0)) return;
    // Horizontal velocity is set only on the ground, so a jump keeps its take-off speed and cannot
    // be steered. Resetting y here stops gravity from piling up while standing.
    if (mover->isGrounded()) {
        velocity_.x = wish.x * moveSpeed;
        velocity_.z = wish.z * moveSpeed;
        velocity_.y = jump ? jumpSpeed : 0.0f;
    }
    // Applied on the ground as well: standing with gravity 20 and a 0.02 s frame, the move has a
    // downward speed of 0.4.
    velocity_.y -= gravity * dt;
    const MoveResult result = mover->move(velocity_ * dt);
    // Without this the character would hang under a ceiling until gravity had used up the rest of
    // the jump.
    if ((result.flags & CollidedAbove) && velocity_.y > 0) velocity_.y = 0;
}

void ThirdPersonPlayer::Fire() {
    World* w = world();
    if (!w || isDead()) return;
    const double now = w->time().time();
    // The small tolerance keeps rounding in the clock from delaying a shot that is exactly due.
    if (now - lastShot_ < fireInterval - 1e-9) return;
    // Restarts from now, so lateness is not made up: with frames of 0.1 s and an interval of 0.25,
    // shots come every 0.3 s.
    lastShot_ = now;
    // Counted before the physics look-up, so a shot without physics still shows in shotsFired,
    // which LocomotionAnimation watches.
    ++shots_;
    Physics* physics = w->service<Physics>();
    if (!physics) return;
    const glm::vec3 from = aim ? aim->position() : object().position() + glm::vec3(0, aimHeight, 0);
    const glm::vec3 direction = aim ? aim->forward() : object().forward();
    const SceneObject& self = object();
    auto notSelf = [&self](const Collider& c) {
        return &c.object() != &self && !c.object().isChildOf(&self);
    };
    auto hit = physics->rayCast(from, direction, fireRange, kAllLayers, false, notSelf);
    CombatFeedback& feedback = CombatFeedback::of(*w);
    // The trace opened here is closed by stopped on both paths below, hit or miss.
    const int trace = feedback.fired(Shooter::Ranger, from, from, now);
    if (!hit) {
        feedback.stopped(trace, from + direction * fireRange, now);
        return;
    }
    feedback.stopped(trace, hit->point, now);
    Health* h = hit->collider->object().getInParent<Health>();
    feedback.impact(Shooter::Ranger, hit->point, hit->normal, h ? ImpactSurface::Body : ImpactSurface::Ground,
                    now);
    if (!h) return;
    // Asked before Damage, so the shot that kills still counts as a hit, and shots at a dead body
    // do not.
    if (!h->isDead()) feedback.rangerHit(now);
    h->Damage(fireDamage);
}

}  // namespace wg
