/*
 * Adds or drops the obstacle in Navigation's followed list.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/core/world.h"
#include "engine/nav/navigation.h"

namespace wg {

void NavObstacle::activated() {
    if (World* w = world())
        if (Navigation* nav = w->service<Navigation>()) nav->obstacleActivated(*this);
}

// Reached from both deactivation and destruction; a repeat finds no entry and changes nothing.
void NavObstacle::leave() {
    if (World* w = world())
        if (Navigation* nav = w->service<Navigation>()) nav->obstacleLeft(*this);
}

}  // namespace wg
