#include "app/register_all.h"

#include "app/demo/demo_scripts.h"
#include "engine/components/engine_components.h"
#include "engine/reflect/registry.h"

namespace wg {

void registerAllScripts(TypeRegistry& registry) {
    registerEngineComponents(registry);
    registerDemoScripts(registry);
}

}  // namespace wg
