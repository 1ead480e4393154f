/*
 * Fills the registry it is given by calling the register function of one module after another. It
 * keeps no state of its own: the registry carries the result, and lookups by type name, such as
 * those of the scenario check, depend on it.
 */
#include "app/register_all.h"

#include "ads/register_ad_network.h"
#include "ads/register_ads_manager.h"
#include "app/demo/demo_scripts.h"
#include "creatures/register_creatures.h"
#include "engine/components/engine_components.h"
#include "engine/nav/register_nav.h"
#include "engine/physics/register_physics.h"
#include "engine/reflect/registry.h"
#include "engine/terrain/register_terrain.h"
#include "environment/register_environment.h"
#include "environment/register_flasher.h"
#include "frontend/register_frontend.h"
#include "frontend/register_rate_us.h"
#include "level/register_level.h"
#include "mission/register_mission.h"
#include "mission/register_mission_props.h"
#include "platform/character/register_character.h"
#include "platform/minimap/register_minimap.h"
#include "platform/vehicle/register_vehicle.h"
#include "player/register_cameras.h"
#include "player/register_player.h"

namespace wg {

// A new module needs its call here as well as its include, or its type names are not found. The
// Game constructor passes the global registry, so a process that makes a second game runs this
// list again on that same registry.
void registerAllScripts(TypeRegistry& registry) {
    registerEngineComponents(registry);
    registerDemoScripts(registry);
    registerPhysicsComponents(registry);
    registerNavComponents(registry);
    registerTerrainComponents(registry);
    registerCharacterKit(registry);
    registerAdNetworkScripts(registry);
    registerAdsManagerScript(registry);
    registerLevelScripts(registry);
    registerMissionScripts(registry);
    registerMissionPropScripts(registry);
    registerPlayerScripts(registry);
    registerCreatureScripts(registry);
    registerRateUsScript(registry);
    registerFrontendScripts(registry);
    registerFlasherScripts(registry);
    registerCameraScripts(registry);
    registerEnvironmentScripts(registry);
    registerMinimapComponents(registry);
    registerVehicleComponents(registry);
}

}  // namespace wg
