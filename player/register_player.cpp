/*
 * Adds the player scripts to the type registry under the names scene files use, then hands the
 * character kit its death and footstep handlers, all in one call.
 */
#include "player/register_player.h"

#include "engine/reflect/registry.h"
#include "platform/character/character_hooks.h"
#include "player/check_health.h"
#include "player/controller.h"
#include "player/custom_control.h"
#include "player/enemy_death_count.h"
#include "player/foot_step_splash.h"
#include "player/health_slider.h"
#include "player/ik_control.h"
#include "player/particle_effect.h"
#include "player/using_third_person.h"

namespace wg {

void registerPlayerScripts(TypeRegistry& registry) {
    // The text is the name a scene file uses, so renaming a class must leave the string alone or
    // existing scenes stop matching.
    registry.add<Controller>("Controller");
    registry.add<IKControl>("IKControl");
    registry.add<CustomControl>("CustomControl");
    registry.add<UsingThirdPerson>("UsingThirdPerson");
    registry.add<FootStepSplash>("FootStepSplash");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<EnemyDeathCount>("EnemyDeathCount");
    registry.add<CheckHealth>("CheckHealth");
    registry.add<HealthSlider>("HealthSlider");
    setDeathHook(&EnemyDeathCount::onDeath);
    setFootstepHook(&FootStepSplash::onFootstep);
}

}  // namespace wg
