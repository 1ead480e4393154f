#pragma once
// AutoTimeScale: sets the game's time scale to `TimeScale` at its first tick; the value holds until
// another script sets the time scale.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoTimeScale : public ScriptComponent {
  public:
    float TimeScale = 1;

    static void describe(Describe<AutoTimeScale>& d);

    void onFirstTick() override;
};

}  // namespace wg
