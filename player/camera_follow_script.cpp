/*
 * Each late tick eases a chase step from the camera's last unobstructed place, lets clearance_
 * shorten it, then aims from the resulting position. Without a target the camera is left alone.
 */
#include "player/camera_follow_script.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "player/camera_heading.h"

namespace wg {

void CameraFollowScript::onLateTick() {
    SceneObject* followed = target.get();
    if (!followed) return;
    SceneObject& self = object();
    glm::vec3 targetPosition = followed->position();
    // chaseFrom must run before resolve, which overwrites the remembered positions it compares.
    ChaseStep s = chaseStep(clearance_.chaseFrom(self.position()), self.rotation(), targetPosition,
                            followed->rotation(), distance, height, rotationDamping, heightDamping,
                            world()->time().deltaTime());
    self.setPosition(clearance_.resolve(world()->service<Physics>(), *followed, &self, s.position,
                                        world()->time().deltaTime()));
    self.lookAt(targetPosition + glm::vec3(0.0f, changeAngle, 0.0f));
}

}  // namespace wg
