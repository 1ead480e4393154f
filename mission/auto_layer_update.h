#pragma once
// AutoLayerUpdate: sets its own object's layer to `layerNum` at its first tick; ChangeLayer and
// ChangeLayerAtStart do the same from scene events.
//
// Decision: a layer outside 0..31 (there are 32) is refused with an error line and the object keeps
// its layer, since the physics filters collisions by layer bit.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoLayerUpdate : public ScriptComponent {
  public:
    int layerNum = 0;

    static void describe(Describe<AutoLayerUpdate>& d);

    void onFirstTick() override;

    void ChangeLayer(int layerToChange);
    void ChangeLayerAtStart();
};

}  // namespace wg
