#pragma once
// HealthSlider: mirrors its character's health into the first slider on its object or below it
// (the health bar): range up to the maximum health at the first tick, value every physics step.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/slider.h"
#include "platform/character/health.h"

namespace wg {

class HealthSlider : public ScriptComponent {
  public:
    static void describe(Describe<HealthSlider>&) {}

    void onFirstTick() override;
    void onPhysicsTick() override;

  private:
    Ref<Slider> Healthbar;
    Ref<Health> health;
};

}  // namespace wg
