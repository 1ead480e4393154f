/*
 * Accumulates the angle in fixed steps and then writes it to the skybox; without render settings
 * the angle still advances.
 */
#include "environment/sky_rotation.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace wg {

void SkyRotation::onPhysicsTick() {
    x += offsetSpeed * world()->time().fixedDeltaTime();
    if (RenderSettings* settings = world()->service<RenderSettings>())
        settings->skybox.setFloat("_Rotation", x);
}

}  // namespace wg
