#pragma once
// RigidbodyCharacter: a character moved through the RigidBody on its object (with a capsule
// collider beside it, pivot at the feet). Move gives the wish of this frame: a world direction of
// length up to 1, crouching (slower) and jumping (only from the ground); the physics tick turns the
// character towards the direction, sets the horizontal velocity and keeps the body upright.
// The soldiers find the player's character by this type.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class RigidBody;

class RigidbodyCharacter : public ScriptComponent {
  public:
    float moveSpeed = 4.0f;
    float crouchSpeedFactor = 0.5f;
    float jumpPower = 6.0f;
    float turnSpeed = 540.0f;  // degrees per second
    float groundCheckDistance = 0.2f;

    static void describe(Describe<RigidbodyCharacter>& d) {
        d.field("moveSpeed", &RigidbodyCharacter::moveSpeed);
        d.field("crouchSpeedFactor", &RigidbodyCharacter::crouchSpeedFactor);
        d.field("jumpPower", &RigidbodyCharacter::jumpPower);
        d.field("turnSpeed", &RigidbodyCharacter::turnSpeed);
        d.field("groundCheckDistance", &RigidbodyCharacter::groundCheckDistance);
    }

    void Move(glm::vec3 direction, bool crouch, bool jump);
    bool isGrounded() const { return grounded_; }
    bool isCrouching() const { return crouch_; }

    void onPhysicsTick() override;

  private:
    bool checkGround();

    glm::vec3 wish_{0.0f};
    bool crouch_ = false;
    bool jump_ = false;
    bool grounded_ = false;
};

}  // namespace wg
