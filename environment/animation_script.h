#pragma once
// AnimationScript: spins, bobs and pulses the size of a prop in the physics tick, while isAnimated.
// The bob moves a fixed floatSpeed per tick along the object's up axis and turns back every
// floatRate seconds, so the prop goes between its start height and the top of its first rise.
#include <glm/glm.hpp>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AnimationScript : public ScriptComponent {
  public:
    bool isAnimated = true;
    bool isRotating = false;
    bool isFloating = false;
    bool isScaling = false;
    glm::vec3 rotationAngle{0.0f, 1.0f, 0.0f};
    float rotationSpeed = 0.0f;
    float floatSpeed = 0.0f;
    float floatRate = 1.0f;
    glm::vec3 startScale{1.0f};
    glm::vec3 endScale{1.0f};
    float scaleSpeed = 0.0f;
    float scaleRate = 1.0f;

    static void describe(Describe<AnimationScript>& d) {
        d.field("isAnimated", &AnimationScript::isAnimated);
        d.field("isRotating", &AnimationScript::isRotating);
        d.field("isFloating", &AnimationScript::isFloating);
        d.field("isScaling", &AnimationScript::isScaling);
        d.field("rotationAngle", &AnimationScript::rotationAngle);
        d.field("rotationSpeed", &AnimationScript::rotationSpeed);
        d.field("floatSpeed", &AnimationScript::floatSpeed);
        d.field("floatRate", &AnimationScript::floatRate);
        d.field("startScale", &AnimationScript::startScale);
        d.field("endScale", &AnimationScript::endScale);
        d.field("scaleSpeed", &AnimationScript::scaleSpeed);
        d.field("scaleRate", &AnimationScript::scaleRate);
    }

    void onPhysicsTick() override;

    bool rising() const { return goingUp; }
    bool growing() const { return scalingUp; }

  private:
    void spin(float dt);
    void bob(float dt);
    void pulse(float dt);

    bool goingUp = true;
    float floatTimer = 0.0f;
    bool scalingUp = true;
    float scaleTimer = 0.0f;
};

}  // namespace wg
