#pragma once
// ThirdPersonPlayer: the player's armed character. Each frame it reads the axes "Horizontal" and
// "Vertical" (relative to the yaw of `view` when set, else to the world), turns towards the way it
// walks and moves: through the RigidbodyCharacter of its object when there is one (then the
// soldiers find the player), otherwise through its CharacterMover with its own gravity. "Jump"
// jumps from the ground; the key C crouches the rigid-body character. The Fire key (held down, it
// keeps firing), or the bound operation Fire, shoots a ray from `aim` (or the object's position
// raised by aimHeight) along the aim's forward, at most once per fireInterval, damaging the first Health it hits (on the hit
// collider's object or its parents). A dead character (its Health) neither moves nor fires.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class ThirdPersonPlayer : public ScriptComponent {
  public:
    float moveSpeed = 4.0f;
    float turnSpeed = 720.0f;  // degrees per second
    float jumpSpeed = 7.0f;
    float gravity = 20.0f;
    float fireDamage = 25.0f;
    float fireRange = 100.0f;
    float fireInterval = 0.25f;  // seconds between shots
    float aimHeight = 1.4f;
    Ref<SceneObject> aim;
    Ref<SceneObject> view;

    static void describe(Describe<ThirdPersonPlayer>& d) {
        d.field("moveSpeed", &ThirdPersonPlayer::moveSpeed);
        d.field("turnSpeed", &ThirdPersonPlayer::turnSpeed);
        d.field("jumpSpeed", &ThirdPersonPlayer::jumpSpeed);
        d.field("gravity", &ThirdPersonPlayer::gravity);
        d.field("fireDamage", &ThirdPersonPlayer::fireDamage);
        d.field("fireRange", &ThirdPersonPlayer::fireRange);
        d.field("fireInterval", &ThirdPersonPlayer::fireInterval);
        d.field("aimHeight", &ThirdPersonPlayer::aimHeight);
        d.field("aim", &ThirdPersonPlayer::aim);
        d.field("view", &ThirdPersonPlayer::view);
        d.method("Fire", &ThirdPersonPlayer::Fire);
    }

    void Fire();
    int shotsFired() const { return shots_; }
    glm::vec3 velocity() const { return velocity_; }

    void onTick() override;

  private:
    glm::vec3 wishFromAxes() const;
    void turnTowards(glm::vec3 direction, float dt);
    void moveWithMover(glm::vec3 wish, bool jump, float dt);
    bool isDead() const;

    glm::vec3 velocity_{0.0f};
    double lastShot_ = -1e9;
    int shots_ = 0;
};

}  // namespace wg
