/*
 * Runs the enabled motions independently in each physics tick; bob and pulse each keep a timer
 * that restarts from zero when they reverse.
 */
#include "environment/animation_script.h"

#include "engine/core/world.h"

namespace wg {

void AnimationScript::onPhysicsTick() {
    if (!isAnimated) return;
    float dt = world()->time().fixedDeltaTime();
    if (isRotating) spin(dt);
    if (isFloating) bob(dt);
    if (isScaling) pulse(dt);
}

void AnimationScript::spin(float dt) {
    object().rotate(rotationAngle * rotationSpeed * dt);
}

void AnimationScript::bob(float dt) {
    floatTimer += dt;
    object().translate({0.0f, floatSpeed, 0.0f});
    if (floatTimer >= floatRate) {
        floatTimer = 0.0f;
        // The sign of floatSpeed sets the direction of travel; goingUp only reports it through
        // rising().
        goingUp = !goingUp;
        floatSpeed = -floatSpeed;
    }
}

void AnimationScript::pulse(float dt) {
    scaleTimer += dt;
    SceneObject& self = object();
    float share = scaleSpeed * dt;
    share = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
    // Mixes from the current scale, so the step shrinks near the goal: scaleSpeed 5 at a dt of
    // 0.02 covers 10% of the remaining gap per tick.
    self.setLocalScale(glm::mix(self.localScale(), scalingUp ? endScale : startScale, share));
    if (scaleTimer >= scaleRate) {
        scaleTimer = 0.0f;
        scalingUp = !scalingUp;
    }
}

}  // namespace wg
