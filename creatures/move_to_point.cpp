/*
 * Walks an object through a waypoint list, one physics step at a time. Each step either moves
 * forward or advances Index, then turns a little through the shared steering helper, so the path
 * curves into each new leg.
 */
#include "creatures/move_to_point.h"

#include <glm/geometric.hpp>

#include "creatures/steering.h"
#include "engine/core/world.h"

namespace wg {

void moveToPoint::onFirstTick() {
    ThisTransform = &object();
    Index = 0;
    Anim = object().getInChildren<AnimParams>(true);
    isReached = false;
}

void moveToPoint::onPhysicsTick() {
    if (isReached || WayPoint.empty()) return;
    const int count = static_cast<int>(WayPoint.size());
    if (Index < 0 || Index >= count || !WayPoint[Index]) return;
    const float dt = world()->time().deltaTime();
    SceneObject& self = object();
    const float d = glm::distance(self.position(), WayPoint[Index]->position());
    // With three waypoints Index goes 0, 1, 2, and arriving at 2 ends the walk.
    if (d < Stop) {
        if (Index < count - 1) {
            ++Index;
        } else {
            isReached = true;
            world()->log().info("WayPoint Reached");
            world()->log().info("Closing");
            setEnabled(false);
        }
    } else {
        self.setPosition(self.position() + self.forward() * speed * dt);
    }
    // Index is read again, so after an advance the turn already aims at the new waypoint.
    if (SceneObject* point = WayPoint[Index].get()) steering::faceTowards(self, point->position(), dt);
}

}  // namespace wg
