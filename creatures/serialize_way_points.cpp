/*
 * Fills two lists once, in child order, so that entry i of one goes with entry i of the other.
 */
#include "creatures/serialize_way_points.h"

#include <string>

#include "engine/core/world.h"

namespace wg {

void SerializeWayPoints::onFirstTick() {
    MoveableObjects.clear();
    wayPoints.clear();
    if (!MovableObjectsContainer) return;
    const size_t n = MovableObjectsContainer->childCount();
    for (size_t i = 0; i < n; ++i) MoveableObjects.emplace_back(MovableObjectsContainer->child(i));
    // A missing waypoint container counts as zero waypoints: three objects then log an error,
    // while an empty object container logs nothing.
    const size_t available = MovableWaypointContainer ? MovableWaypointContainer->childCount() : 0;
    for (size_t i = 0; i < n && i < available; ++i)
        wayPoints.emplace_back(MovableWaypointContainer->child(i));
    if (available < n)
        world()->log().error("SerializeWayPoints on " + object().path() + ": " + std::to_string(n) +
                             " objects but only " + std::to_string(available) + " waypoints");
}

}  // namespace wg
