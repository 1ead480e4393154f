/*
 * Sends a nav agent through a list of points taken from a root object's children, recording which
 * index it was last sent to so that arrival is judged for that waypoint alone.
 */
#include "creatures/run_for_life_ai.h"

#include <algorithm>

namespace wg {

void RunForLifeAI::onFirstTick() {
    thisTransform = &object();
    Agent = object().get<NavAgent>();
    wayPoints.clear();
    if (wayPointsRoot)
        for (auto& child : wayPointsRoot->children()) wayPoints.emplace_back(child.get());
}

void RunForLifeAI::onTick() {
    if (wayPoints.empty() || !Agent) return;
    const int last = static_cast<int>(wayPoints.size()) - 1;
    wayPointIndex = std::clamp(wayPointIndex, 0, last);
    if (wayPointIndex < last && arrivedAtCurrent()) ++wayPointIndex;
    SceneObject* point = wayPoints[wayPointIndex].get();
    if (!point) return;
    Agent->setDestination(point->position());
    headingFor_ = wayPointIndex;
}

bool RunForLifeAI::arrivedAtCurrent() const {
    // headingFor_ starts at -1, so the first tick cannot count as an arrival.
    return headingFor_ == wayPointIndex && Agent->hasDestination() &&
           Agent->remainingDistance() <= Agent->stoppingDistance;
}

}  // namespace wg
