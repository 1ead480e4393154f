#pragma once
// NavObstacle: marks its object as an obstacle that may come, go or move during play: a gate that a
// task closes, a boulder that a task clears, a raft that drifts. The solid colliders of the object
// and of its descendants give its shapes (a gate of two leaves is marked once, on the gate); an
// object without any stands for a box of `size` (local units, scaled by the object).
//
// The scene's other solid colliders are carved out of the mesh once, when it is built. A marked
// object's place is followed instead: when it is switched on or off, or moves or turns by an agent
// radius or more, the tiles it leaves and enters are built again before the agents' next move; a
// smaller drift is taken once it has come to rest (see Navigation).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class NavObstacle : public Component {
  public:
    glm::vec3 size{1.0f};

    static void describe(Describe<NavObstacle>& d) { d.field("size", &NavObstacle::size); }

    void onDestroy() override { leave(); }

  protected:
    void activated() override;
    void deactivated() override { leave(); }

  private:
    void leave();
};

}  // namespace wg
