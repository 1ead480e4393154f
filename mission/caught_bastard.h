#pragma once
// CaughtBastard: the capture of an enemy. While an object tagged "Enemy" is inside the catcher's
// trigger volume, each physics step of each collider inside adds 0.1 per second to `RangeTimer`
// and shows it on the HUD's capture gauge; out of range the gauge drains at the same rate. Once the
// gauge has reached 1, the next in-range step captures: "Caught" is logged, the parked notice
// shows, the gauge's panel hides and the task sequence advances one second later. Once per catcher.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"

namespace wg {

class CaughtBastard : public ScriptComponent {
  public:
    float RangeTimer = 0;

    static void describe(Describe<CaughtBastard>& d);

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onTriggerDwell(Collider& other) override;

    void OnReset();

    bool inRange() const { return IsInRange; }
    bool caught() const { return isOnce; }

  private:
    void InRangeStep();
    TimedRoutine AdvanceAfterCapture();
    float stepTime() const;

    Ref<Image> CaughtFillImg;
    bool IsInRange = false;
    bool isOnce = false;
};

}  // namespace wg
