#pragma once
// AutoComponentStatus: `delay` seconds of game time after its first tick, enables (DoActive) and
// then disables (DoDeactive) the animation controller of its own object; with both set it ends
// disabled.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoComponentStatus : public ScriptComponent {
  public:
    float delay = 0;
    bool DoActive = false;
    bool DoDeactive = false;

    static void describe(Describe<AutoComponentStatus>& d);

    void onFirstTick() override;

  private:
    TimedRoutine waitForDelay();
};

}  // namespace wg
