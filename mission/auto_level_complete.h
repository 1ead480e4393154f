#pragma once
// AutoLevelComplete: completes the level `Delay` seconds of game time after each activation of its
// object. Hiding the object before then cancels the report; the next showing starts a fresh wait.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoLevelComplete : public ScriptComponent {
  public:
    float Delay = 0;

    static void describe(Describe<AutoLevelComplete>& d);

    void onActivate() override;

  private:
    TimedRoutine CompleteAfterDelay();
};

}  // namespace wg
