/*
 * Writes a scene-set factor into the world's clock once, on the first tick.
 */
#include "mission/auto_time_scale.h"

#include "engine/core/world.h"

namespace wg {

void AutoTimeScale::describe(Describe<AutoTimeScale>& d) {
    d.field("TimeScale", &AutoTimeScale::TimeScale);
}

void AutoTimeScale::onFirstTick() {
    world()->time().setTimeScale(TimeScale);
}

}  // namespace wg
