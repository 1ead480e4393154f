#pragma once
// CallForComplete: behaves as AutoLevelComplete (the levels use both names): completes the level
// `Delay` seconds of game time after each activation of its object. Hiding the object before then
// cancels the report; the next showing starts a fresh wait.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class CallForComplete : public ScriptComponent {
  public:
    float Delay = 0;

    static void describe(Describe<CallForComplete>& d);

    void onActivate() override;

  private:
    TimedRoutine CompleteAfterDelay();
};

}  // namespace wg
