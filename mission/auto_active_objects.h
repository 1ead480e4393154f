#pragma once
// AutoActiveObjects: `Delay` seconds of game time after its first tick, switches on every object of
// `ObjectsToActive`. On an object named "Mission" the first tick also turns the scene's fog on.
// Hiding the object before the wait ends drops the switch for good (the first tick runs once).
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoActiveObjects : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> ObjectsToActive;
    float Delay = 0;

    static void describe(Describe<AutoActiveObjects>& d);

    void onFirstTick() override;

  private:
    TimedRoutine waiting();
};

}  // namespace wg
