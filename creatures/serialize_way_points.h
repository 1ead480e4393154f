#pragma once
// SerializeWayPoints: at its first tick, lists the children of MovableObjectsContainer and as many
// of MovableWaypointContainer's children, in order. With fewer waypoints than objects it lists the
// waypoints there are and logs an error naming its object.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class SerializeWayPoints : public ScriptComponent {
  public:
    struct MoveAbles {
        float speed = 0.0f;
        Ref<SceneObject> ObjectToMove;
        Ref<SceneObject> WayPointContainer;
        std::vector<Ref<SceneObject>> wayPoints;

        static void describe(Describe<MoveAbles>& d) {
            d.field("speed", &MoveAbles::speed);
            d.field("ObjectToMove", &MoveAbles::ObjectToMove);
            d.field("WayPointContainer", &MoveAbles::WayPointContainer);
            d.field("wayPoints", &MoveAbles::wayPoints);
        }
    };

    Ref<SceneObject> MovableObjectsContainer;
    Ref<SceneObject> MovableWaypointContainer;
    std::vector<Ref<SceneObject>> MoveableObjects;
    std::vector<Ref<SceneObject>> wayPoints;

    static void describe(Describe<SerializeWayPoints>& d) {
        d.field("MovableObjectsContainer", &SerializeWayPoints::MovableObjectsContainer);
        d.field("MovableWaypointContainer", &SerializeWayPoints::MovableWaypointContainer);
        d.field("MoveableObjects", &SerializeWayPoints::MoveableObjects);
        d.field("wayPoints", &SerializeWayPoints::wayPoints);
    }

    void onFirstTick() override;
};

}  // namespace wg
