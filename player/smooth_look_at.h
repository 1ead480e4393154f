#pragma once
// SmoothLookAt: turns its object towards `target` a share of dt x 10 of the remaining turn per tick.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class SmoothLookAt : public ScriptComponent {
  public:
    Ref<SceneObject> target;

    static void describe(Describe<SmoothLookAt>& d) { d.field("target", &SmoothLookAt::target); }

    void onTick() override;
};

}  // namespace wg
