#include "frontend/turntable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

void Turntable::onTick() {
    float degrees = degreesPerSecond * world()->time().unscaledDeltaTime();
    if (degrees == 0.0f) return;
    SceneObject& o = object();
    // A turn about the world's up, applied before the object's own rotation, so a tilted item
    // still spins about the floor's vertical.
    o.setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * o.localRotation());
}

}  // namespace wg
