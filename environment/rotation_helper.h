#pragma once
// RotationHelper: spins its object by `rotation` degrees about its own first axis every `duration`
// seconds, for ever, on the tween runner's restart loop: each repetition starts again from the
// rotation the first one began with (seamless for a whole turn).
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class RotationHelper : public ScriptComponent {
  public:
    float duration = 1.0f;
    int rotation = 360;

    static void describe(Describe<RotationHelper>& d) {
        d.field("duration", &RotationHelper::duration);
        d.field("rotation", &RotationHelper::rotation);
    }

    void onFirstTick() override;
};

}  // namespace wg
