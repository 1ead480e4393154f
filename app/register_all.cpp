#include "app/register_all.h"

#include "ads/register_ad_network.h"
#include "app/demo/demo_scripts.h"
#include "engine/components/engine_components.h"
#include "engine/reflect/registry.h"
#include "environment/register_flasher.h"
#include "frontend/register_frontend.h"

namespace wg {

void registerAllScripts(TypeRegistry& registry) {
    registerEngineComponents(registry);
    registerDemoScripts(registry);
    registerAdNetworkScripts(registry);
    registerFrontendScripts(registry);
    registerFlasherScripts(registry);
}

}  // namespace wg
