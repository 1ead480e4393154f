/*
 * Carries a wish from frame time to physics time: Move stores it, and onPhysicsTick turns it into
 * velocity and rotation. Direction and crouch stay in force until the next Move, while a jump
 * request lasts for one tick at most.
 */
#include "platform/character/rigidbody_character.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace wg {

namespace {

constexpr float kRayLift = 0.1f;  // the ground ray starts this far above the feet

}  // namespace

void RigidbodyCharacter::Move(glm::vec3 direction, bool crouch, bool jump) {
    direction.y = 0;
    const float length = glm::length(direction);
    // Only shortens: a diagonal (1, 0, 1) becomes about (0.71, 0, 0.71), while a half-pushed stick
    // keeps its half speed.
    wish_ = length > 1 ? direction / length : direction;
    crouch_ = crouch;
    jump_ = jump_ || jump;  // held until the next physics tick uses it
}

bool RigidbodyCharacter::checkGround() {
    Physics* physics = world() ? world()->service<Physics>() : nullptr;
    if (!physics) return false;
    const SceneObject& self = object();
    // Without this filter the ray could hit the character's own capsule and report ground in
    // mid-air.
    auto notSelf = [&self](const Collider& c) {
        return !c.object().isChildOf(&self) && &c.object() != &self;
    };
    const glm::vec3 from = self.position() + glm::vec3(0, kRayLift, 0);
    // The lift is added back, so groundCheckDistance counts from the feet: 0.1 + 0.2 gives a ray
    // of 0.3.
    return physics->rayCast(from, {0, -1, 0}, kRayLift + groundCheckDistance, kAllLayers, false, notSelf)
        .has_value();
}

void RigidbodyCharacter::onPhysicsTick() {
    RigidBody* body = object().get<RigidBody>();
    if (!body) return;
    grounded_ = checkGround();
    const float dt = world()->time().deltaTime();
    // Starts from the body's own velocity so that y, the fall or rise under way, survives the
    // horizontal overwrite.
    glm::vec3 velocity = body->velocity();
    const float speed = moveSpeed * (crouch_ ? crouchSpeedFactor : 1.0f);
    velocity.x = wish_.x * speed;
    velocity.z = wish_.z * speed;
    if (jump_ && grounded_ && !crouch_) {
        velocity.y = jumpPower;
        grounded_ = false;
    }
    // Cleared even when the jump was refused, so a press in the air or while crouched does not go
    // off later on landing.
    jump_ = false;
    body->setVelocity(velocity);
    body->setAngularVelocity({0, 0, 0});

    // Upright, turning towards the wished direction at the turn speed.
    const glm::vec3 forward = object().forward();
    float yaw = std::atan2(forward.x, forward.z);
    if (glm::length(wish_) > 1e-4f) {
        const float wanted = std::atan2(wish_.x, wish_.z);
        // Wraps the difference to the short way round: from 170 to -170 degrees, -340 becomes 20.
        float diff = std::remainder(wanted - yaw, 2.0f * glm::pi<float>());
        const float maxTurn = glm::radians(turnSpeed) * dt;
        yaw += std::clamp(diff, -maxTurn, maxTurn);
    }
    object().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace wg
