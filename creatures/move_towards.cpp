/*
 * Pushes a rigid body towards the main camera, working out the direction afresh each tick.
 */
#include "creatures/move_towards.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace wg {

void MoveTowards::onFirstTick() {
    Rb = object().get<RigidBody>();
}

void MoveTowards::onTick() {
    Camera* camera = Camera::main(*world());
    if (!Rb || !camera) return;
    forceDirection = camera->object().position() - object().position();
    // Normalising a near-zero vector gives no usable direction, so the push is skipped.
    if (glm::length(forceDirection) < 1e-6f) return;
    Rb->addImpulse(glm::normalize(forceDirection) * force * world()->time().fixedDeltaTime());
}

}  // namespace wg
