/*
 * Turns a scene's settings JSON into the world's RenderSettings service, checking the ranges
 * before the world is touched.
 */
#include "engine/render/render_settings.h"

#include <memory>

#include "engine/core/world.h"

namespace wg {

bool applyRenderSettings(World& world, const Json& settings, std::vector<std::string>& errors, bool apply) {
    // Starts at the defaults, so null settings reset the world to them, and a failed check leaves
    // the current settings alone.
    RenderSettings read;
    if (!settings.is_null()) {
        ReadContext ctx;
        ctx.errors = &errors;
        ctx.where = "settings";
        if (!Codec<RenderSettings>::read(settings, read, ctx)) return false;
        if (read.fogDensity < 0) {
            errors.push_back("settings.fogDensity: must not be negative");
            return false;
        }
        if (!(read.shadowDistance > 0)) {
            errors.push_back("settings.shadowDistance: must be greater than 0");
            return false;
        }
        if (read.skyAmbient < 0) {
            errors.push_back("settings.skyAmbient: must not be negative");
            return false;
        }
    }
    if (!apply) return true;
    // Assigned in place, so pointers to the service stay valid.
    if (RenderSettings* current = world.service<RenderSettings>())
        *current = read;
    else
        world.provide(std::make_shared<RenderSettings>(read));
    return true;
}

}  // namespace wg
