/*
 * Binds the environment's script classes to the string names the registry knows them by. The
 * strings are written out separately from the class names, so renaming a class does not change its
 * registered name.
 */
#include "environment/register_environment.h"

#include "environment/animation_script.h"
#include "environment/atmosphare_controller.h"
#include "environment/emission.h"
#include "environment/flasher.h"
#include "environment/legacy_animation.h"
#include "environment/mini_map_item.h"
#include "environment/movement_controller.h"
#include "environment/offset_material.h"
#include "environment/rotation_helper.h"
#include "environment/sky_rotation.h"

namespace wg {

void registerEnvironmentScripts(TypeRegistry& registry) {
    registry.add<AtmosphareController>("AtmosphareController");
    registry.add<SkyRotation>("SkyRotation");
    registry.add<OffsetMaterial>("OffsetMaterial");
    // registerFlasherScripts adds this type under the same name, so a registry passed to both
    // functions receives it twice.
    registry.add<flasher>("flasher");
    registry.add<Emission>("Emission");
    registry.add<LegacyAnimation>("LegacyAnimation");
    registry.add<MiniMapItem>("MiniMapItem");
    registry.add<AnimationScript>("AnimationScript");
    registry.add<MovementController>("MovementController");
    registry.add<RotationHelper>("RotationHelper");
}

}  // namespace wg
