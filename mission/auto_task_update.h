#pragma once
// AutoTaskUpdate: advances the task sequence once, `Delay` seconds of game time after its object is
// first shown.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoTaskUpdate : public ScriptComponent {
  public:
    float Delay = 0;
    bool IsOnce = false;

    static void describe(Describe<AutoTaskUpdate>& d);

    void onFirstTick() override;

    void TaskUpdater();
};

}  // namespace wg
