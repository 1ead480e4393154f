#pragma once
// SetActiveStatus: `Delay` seconds of game time after its first tick, switches its own object on
// (SetActiveTrue, which wins when both are set) or off (SetActiveFalse).
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class SetActiveStatus : public ScriptComponent {
  public:
    bool SetActiveTrue = false;
    bool SetActiveFalse = false;
    float Delay = 0;

    static void describe(Describe<SetActiveStatus>& d);

    void onFirstTick() override;

  private:
    TimedRoutine OnStatusUpdate();
};

}  // namespace wg
