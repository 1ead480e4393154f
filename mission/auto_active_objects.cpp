/*
 * The first tick starts a single routine, which waits and then walks the list, skipping empty
 * entries.
 */
#include "mission/auto_active_objects.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace wg {

void AutoActiveObjects::describe(Describe<AutoActiveObjects>& d) {
    d.field("ObjectsToActive", &AutoActiveObjects::ObjectsToActive);
    d.field("Delay", &AutoActiveObjects::Delay);
}

void AutoActiveObjects::onFirstTick() {
    // Fog comes on at once, not after the delay, if the world has render settings.
    if (object().name() == "Mission")
        if (auto* settings = world()->service<RenderSettings>()) settings->fog = true;
    startRoutine(waiting());
}

TimedRoutine AutoActiveObjects::waiting() {
    co_await seconds(Delay);
    for (auto& target : ObjectsToActive)
        if (target) target->setActive(true);
}

}  // namespace wg
