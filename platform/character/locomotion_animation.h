#pragma once
// LocomotionAnimation: tells a character's animation controller how it moves, for characters whose
// scripts only move them (the player's ranger). Each frame it measures the object's horizontal
// speed and sets, of the parameters the controller declares, "IsIdle", "IsWalk" and "IsRun" (one
// of them true), "InAir" (off the ground for `airTime`), "IsShooting" (its ThirdPersonPlayer fired
// within `shotHold`) and "IsDead" (its Health has died). The controller is the
// first AnimParams on the object or below it. Frames of no game time (a paused game) change nothing,
// and a jump far beyond a run in one frame (a teleport) is not read as speed.
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AnimParams;

class LocomotionAnimation : public ScriptComponent {
  public:
    float walkSpeed = 0.3f;  // metres a second from which the character walks
    float runSpeed = 2.5f;   // and from which it runs
    float smoothing = 0.1f;  // seconds over which the measured speed settles
    float airTime = 0.15f;   // seconds off the ground before it counts as in the air (not a bump)
    float shotHold = 0.4f;   // seconds a shot keeps the character shooting

    static void describe(Describe<LocomotionAnimation>& d) {
        d.field("walkSpeed", &LocomotionAnimation::walkSpeed);
        d.field("runSpeed", &LocomotionAnimation::runSpeed);
        d.field("smoothing", &LocomotionAnimation::smoothing);
        d.field("airTime", &LocomotionAnimation::airTime);
        d.field("shotHold", &LocomotionAnimation::shotHold);
    }

    void onActivate() override;
    void onLateTick() override;
    float speed() const { return speed_; }

  private:
    void set(std::string_view parameter, bool value);

    AnimParams* controller_ = nullptr;
    glm::vec3 last_{0.0f};
    float speed_ = 0.0f;
    float offGround_ = 0.0f;  // seconds off the ground so far
    int shots_ = 0;           // the shots its ThirdPersonPlayer had fired at the last frame
    float shooting_ = 0.0f;   // seconds of shooting left
};

}  // namespace wg
