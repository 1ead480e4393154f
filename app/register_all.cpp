#include "app/register_all.h"

#include "ads/register_ad_network.h"
#include "app/demo/demo_scripts.h"
#include "engine/components/engine_components.h"
#include "engine/physics/register_physics.h"
#include "engine/reflect/registry.h"
#include "environment/register_environment.h"
#include "platform/character/register_character.h"
#include "platform/minimap/register_minimap.h"
#include "platform/vehicle/register_vehicle.h"
#include "player/register_cameras.h"

namespace wg {

void registerAllScripts(TypeRegistry& registry) {
    registerEngineComponents(registry);
    registerDemoScripts(registry);
    registerPhysicsComponents(registry);
    registerCharacterKit(registry);
    registerAdNetworkScripts(registry);
    registerCameraScripts(registry);
    registerEnvironmentScripts(registry);
    registerMinimapComponents(registry);
    registerVehicleComponents(registry);
}

}  // namespace wg
