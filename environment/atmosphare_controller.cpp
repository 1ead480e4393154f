/*
 * Both entry points choose Num and leave it to apply() to copy that atmosphere into the world's
 * RenderSettings, which does nothing if the service is absent or Num is outside the list.
 */
#include "environment/atmosphare_controller.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace wg {

void AtmosphareController::onFirstTick() {
    Num = world()->random().range(0, static_cast<int>(AtmosData.size()));
    apply();
}

void AtmosphareController::Change() {
    // The cast makes size() - 1 equal -1 for an empty list instead of wrapping; Num becomes 0 and
    // apply() ignores it.
    Num = Num >= static_cast<int>(AtmosData.size()) - 1 ? 0 : Num + 1;
    apply();
}

void AtmosphareController::apply() {
    RenderSettings* settings = world()->service<RenderSettings>();
    if (!settings || Num < 0 || Num >= static_cast<int>(AtmosData.size())) return;
    const atmosphareData& a = AtmosData[Num];
    settings->skybox = a.skyBox;
    settings->fogColor = a.FogColor;
    settings->fogDensity = a.FogValue;
}

}  // namespace wg
