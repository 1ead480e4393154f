#pragma once
// NavWalkable: marks its object as ground that navigation agents may walk on. The object's solid
// colliders give the walkable shapes; an object without colliders stands for a box of `size`
// (local units, scaled by the object). Solid static colliders on unmarked objects are obstacles.
// Switching it on or off asks the Navigation service for a new mesh before the next move.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class NavWalkable : public Component {
  public:
    glm::vec3 size{1.0f};

    static void describe(Describe<NavWalkable>& d) { d.field("size", &NavWalkable::size); }

  protected:
    void activated() override { askForRebuild(); }
    void deactivated() override { askForRebuild(); }

  private:
    void askForRebuild();
};

}  // namespace wg
