/*
 * Moves the camera one damped step per tick towards its chase position, and leaves it where it is
 * while there is no target.
 */
#include "player/smooth_follow_camera.h"

#include "engine/core/world.h"
#include "player/camera_heading.h"

namespace wg {

void SmoothFollowCamera::onTick() {
    SceneObject* followed = target.get();
    if (!followed) return;
    SceneObject& self = object();
    glm::vec3 targetPosition = followed->position();
    ChaseStep s = chaseStep(self.position(), self.rotation(), targetPosition, followed->rotation(), distance,
                            height, rotationDamping, heightDamping, world()->time().deltaTime());
    // Move first: lookAt aims from the position the object has now.
    self.setPosition(s.position);
    self.lookAt(targetPosition);
}

}  // namespace wg
