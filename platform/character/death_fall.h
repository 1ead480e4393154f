#pragma once
// DeathFall: a character that dies falls over backwards. Its children (the body that is seen, and
// what it holds) turn about its feet, a quarter turn about its right-hand axis, easing out over
// kDuration; the object itself and its colliders stay where they were, so nothing that finds or
// counts the dead by place or by collider sees a change.
#include <glm/glm.hpp>

namespace wg {

class SceneObject;

class DeathFall {
  public:
    static constexpr float kDuration = 0.6f;     // seconds
    static constexpr float kAngle = 1.5707964f;  // radians: flat on the ground

    void start() { falling_ = true; }
    bool falling() const { return falling_ && elapsed_ < kDuration; }
    // The share of the fall done, 0 .. 1.
    float progress() const { return elapsed_ / kDuration; }
    void advance(SceneObject& body, float dt);
    static float eased(float t);  // 0 .. 1, quick at first, slow at the end

  private:
    bool falling_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace wg
