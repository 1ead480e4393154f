#pragma once
// WayPoints: moves its object for ever along the closed loop of wayPointsRoot's children, looking
// straight at the current waypoint and moving forward at `speed`. Closer than Stop counts as reached.
// The designer's rotationSpeed has no visible effect (the object already looks at its waypoint).
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class WayPoints : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> wayPoints;
    Ref<SceneObject> wayPointsRoot;
    float Stop = 0.0f;
    float rotationSpeed = 0.0f;
    int speed = 0;
    std::vector<Ref<SceneObject>> WayPoints_;

    static void describe(Describe<WayPoints>& d) {
        d.field("wayPoints", &WayPoints::wayPoints);
        d.field("wayPointsRoot", &WayPoints::wayPointsRoot);
        d.field("Stop", &WayPoints::Stop);
        d.field("rotationSpeed", &WayPoints::rotationSpeed);
        d.field("speed", &WayPoints::speed);
        d.field("WayPoints", &WayPoints::WayPoints_);
    }

    void onFirstTick() override;
    void onTick() override;

    int currentIndex() const { return wayPointIndex; }

  private:
    Ref<SceneObject> thisTransform;
    int wayPointIndex = 0;
};

}  // namespace wg
