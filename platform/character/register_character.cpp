/*
 * Binds the character components to the names that scene files use for them.
 */
#include "platform/character/register_character.h"

#include "engine/reflect/registry.h"
#include "platform/character/footsteps.h"
#include "platform/character/health.h"
#include "platform/character/locomotion_animation.h"
#include "platform/character/rigidbody_character.h"
#include "platform/character/step_ground.h"
#include "platform/character/third_person_player.h"
#include "platform/character/turret.h"

namespace wg {

void registerCharacterKit(TypeRegistry& registry) {
    // The strings, not the class names, are what the registry is given, so a class can be renamed
    // in code while its string stays as existing scenes have it.
    registry.add<Health>("Health");
    registry.add<ThirdPersonPlayer>("ThirdPersonPlayer");
    registry.add<Footsteps>("Footsteps");
    registry.add<LocomotionAnimation>("LocomotionAnimation");
    registry.add<RigidbodyCharacter>("RigidbodyCharacter");
    registry.add<Turret>("Turret");
    registry.add<StepGround>("StepGround");
}

}  // namespace wg
