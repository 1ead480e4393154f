#pragma once
// CutSceneDuringLevel: at its first tick, raises the mission number, hides the vehicle HUD, and
// 3 seconds of game time later plays the fade; one second into the fade the next mission stage is
// shown. Without a MissionController it does nothing at all.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class CutSceneDuringLevel : public ScriptComponent {
  public:
    static void describe(Describe<CutSceneDuringLevel>&) {}

    void onFirstTick() override;

  private:
    TimedRoutine StageSwitch();
};

}  // namespace wg
