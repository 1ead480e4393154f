/*
 * Adds the three navigation component types to the given type registry, each under its class name
 * as text.
 */
#include "engine/nav/register_nav.h"

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_walkable.h"
#include "engine/reflect/registry.h"

namespace wg {

void registerNavComponents(TypeRegistry& registry) {
    registry.add<NavAgent>("NavAgent");
    registry.add<NavWalkable>("NavWalkable");
    registry.add<NavObstacle>("NavObstacle");
}

}  // namespace wg
