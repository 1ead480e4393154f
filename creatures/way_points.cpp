/*
 * Moves an object round a waypoint loop by writing its position directly, with no physics body or
 * nav agent involved.
 */
#include "creatures/way_points.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"

namespace wg {

void WayPoints::onFirstTick() {
    thisTransform = &object();
    wayPoints.clear();
    if (wayPointsRoot)
        for (auto& child : wayPointsRoot->children()) wayPoints.emplace_back(child.get());
}

void WayPoints::onTick() {
    if (wayPoints.empty()) return;
    const int count = static_cast<int>(wayPoints.size());
    if (wayPointIndex >= count) wayPointIndex = 0;
    SceneObject& self = object();
    SceneObject* current = wayPoints[wayPointIndex].get();
    if (!current) return;
    // With three waypoints the index goes 0, 1, 2, 0, and the arrival step still moves, already
    // towards the next one.
    if (glm::distance(self.position(), current->position()) < Stop)
        wayPointIndex = wayPointIndex < count - 1 ? wayPointIndex + 1 : 0;
    SceneObject* next = wayPoints[wayPointIndex].get();
    if (!next) return;
    // A waypoint at the object's own position gives no direction, so the old heading is kept.
    if (glm::distance(self.position(), next->position()) > 1e-6f) self.lookAt(next->position());
    self.setPosition(self.position() +
                     self.forward() * static_cast<float>(speed) * world()->time().deltaTime());
}

}  // namespace wg
