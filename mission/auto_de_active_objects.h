#pragma once
// AutoDeActiveObjects: `Delay` seconds of game time after its first tick, switches off every object
// of `ObjectsToActive` (the list keeps its designer name although it lists objects to hide).
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoDeActiveObjects : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> ObjectsToActive;
    float Delay = 0;

    static void describe(Describe<AutoDeActiveObjects>& d);

    void onFirstTick() override;

  private:
    TimedRoutine waiting();
};

}  // namespace wg
