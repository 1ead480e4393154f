/*
 * Publishes itself in `instance` at creation and settles IsMobile: the "Editor" platform gives the
 * opposite of IsPc, while any other platform, or no AppServices, gives true.
 */
#include "player/custom_control.h"

#include "engine/app/app_services.h"
#include "engine/core/world.h"

namespace wg {

void CustomControl::describe(Describe<CustomControl>& d) {
    d.field("IsMobile", &CustomControl::IsMobile);
    d.field("IsPc", &CustomControl::IsPc);
}

void CustomControl::onCreate() {
    instance = this;
    const auto* app = world()->service<AppServices>();
    const bool inEditor = app && app->platform() == "Editor";
    IsMobile = inEditor ? !IsPc : true;
}

}  // namespace wg
