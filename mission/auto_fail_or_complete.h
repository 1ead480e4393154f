#pragma once
// AutoFailOrComplete: `Delay` seconds of game time after its first tick, completes or fails the
// level as `status` says. It acts once per object: hiding the object before then cancels it for good.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoFailOrComplete : public ScriptComponent {
  public:
    enum class Status { LevelCompleteCall = 0, LevelFailCall = 1 };

    float Delay = 0;
    Status status = Status::LevelCompleteCall;

    static void describe(Describe<AutoFailOrComplete>& d);

    void onFirstTick() override;

  private:
    TimedRoutine ReportAfterDelay(Status report);
};

WG_ENUM(AutoFailOrComplete::Status, {"LevelCompleteCall", 0}, {"LevelFailCall", 1})

}  // namespace wg
