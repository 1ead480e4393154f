#pragma once
// SkyRotation: turns the scene's sky by offsetSpeed degrees a second of game time, in the physics
// tick so that the turn does not depend on the frame rate. The angle grows without wrapping.
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class SkyRotation : public ScriptComponent {
  public:
    static void describe(Describe<SkyRotation>& d) {
        d.field("offsetSpeed", &SkyRotation::offsetSpeed);
        d.field("x", &SkyRotation::x);
    }

    void onPhysicsTick() override;

    float angle() const { return x; }

  private:
    float x = 0.0f;
    float offsetSpeed = 1.0f;
};

}  // namespace wg
