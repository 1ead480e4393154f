/*
 * Funnels the first-tick change and the calls from scenes through ChangeLayer, the one place where
 * the range is checked before the object's layer is set.
 */
#include "mission/auto_layer_update.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"

namespace wg {

void AutoLayerUpdate::describe(Describe<AutoLayerUpdate>& d) {
    d.field("layerNum", &AutoLayerUpdate::layerNum);
    d.method("ChangeLayer", &AutoLayerUpdate::ChangeLayer);
    d.method("ChangeLayerAtStart", &AutoLayerUpdate::ChangeLayerAtStart);
}

void AutoLayerUpdate::onFirstTick() {
    ChangeLayerAtStart();
}

void AutoLayerUpdate::ChangeLayer(int layerToChange) {
    // With 32 layers, 0 and 31 pass, while -1 and 32 are logged and leave the layer as it was.
    if (layerToChange < 0 || layerToChange >= kLayerCount) {
        world()->log().error("AutoLayerUpdate on " + object().path() + ": layer " +
                             std::to_string(layerToChange) + " is not a layer (0.." +
                             std::to_string(kLayerCount - 1) + "); layer kept");
        return;
    }
    object().setLayer(layerToChange);
}

void AutoLayerUpdate::ChangeLayerAtStart() {
    ChangeLayer(layerNum);
}

}  // namespace wg
