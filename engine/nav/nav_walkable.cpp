/*
 * Only sets Navigation's stale flag, so several switches between moves cost one rebuild.
 */
#include "engine/nav/nav_walkable.h"

#include "engine/core/world.h"
#include "engine/nav/navigation.h"

namespace wg {

void NavWalkable::askForRebuild() {
    if (World* w = world())
        if (Navigation* nav = w->service<Navigation>()) nav->markStale();
}

}  // namespace wg
