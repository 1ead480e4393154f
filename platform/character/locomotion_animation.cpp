/*
 * Turns the distance an object moves between frames into a smoothed horizontal speed, and writes
 * that with ground, shot and health state as booleans to an AnimParams. onActivate takes the
 * baselines for position and shot count; onLateTick compares against them and moves them on.
 * Writes go through set, which passes over undeclared parameters.
 */
#include "platform/character/locomotion_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_params.h"
#include "engine/core/world.h"
#include "platform/character/ground_contact.h"
#include "platform/character/health.h"
#include "platform/character/third_person_player.h"

namespace wg {

namespace {

constexpr float kTeleportSpeed = 50.0f;  // metres a second beyond any run: the object was placed

}  // namespace

void LocomotionAnimation::onActivate() {
    controller_ = object().getInChildren<AnimParams>(true);
    last_ = object().position();
    speed_ = 0.0f;
    offGround_ = 0.0f;
    const ThirdPersonPlayer* gun = object().get<ThirdPersonPlayer>();
    // Shots fired before activation count as already seen, so switching on does not start the
    // shooting pose.
    shots_ = gun ? gun->shotsFired() : 0;
    shooting_ = 0.0f;
}

// One look-up a frame and parameter; the controller is written only when the value changes.
void LocomotionAnimation::set(std::string_view parameter, bool value) {
    // Needs a non-null controller_; onLateTick checks that before its first call here.
    const bool* declared = controller_->parameters().find(parameter);
    if (declared && *declared != value) controller_->setBool(parameter, value);
}

void LocomotionAnimation::onLateTick() {
    World* w = world();
    const float dt = w ? w->time().deltaTime() : 0.0f;
    const glm::vec3 now = object().position();
    // Leaves before last_ is updated, so a move made in a frame of no time is measured in the next
    // frame that has some.
    if (!controller_ || !(dt > 0.0f)) return;
    const float measured = std::hypot(now.x - last_.x, now.z - last_.z) / dt;
    last_ = now;
    if (measured <= kTeleportSpeed) {
        // With smoothing 0.1 and a 0.02 s frame, a fifth of the gap closes: from 0 towards 4 the
        // speed becomes 0.8. The cap at 1 keeps a long frame from overshooting.
        const float settle = smoothing > 0.0f ? std::min(1.0f, dt / smoothing) : 1.0f;
        speed_ += (measured - speed_) * settle;
    }
    const Health* health = object().get<Health>();
    set("IsDead", health && health->isDead());
    offGround_ = characterOnGround(object()) ? 0.0f : offGround_ + dt;
    set("InAir", offGround_ >= airTime);
    if (const ThirdPersonPlayer* gun = object().get<ThirdPersonPlayer>(); gun && gun->shotsFired() != shots_) {
        shots_ = gun->shotsFired();
        shooting_ = shotHold;
    } else {
        shooting_ = std::max(0.0f, shooting_ - dt);
    }
    set("IsShooting", shooting_ > 0.0f);
    set("IsRun", speed_ >= runSpeed);
    set("IsWalk", speed_ >= walkSpeed && speed_ < runSpeed);
    set("IsIdle", speed_ < walkSpeed);
}

}  // namespace wg
