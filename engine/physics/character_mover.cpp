/*
 * Routes a move to the physics service, or shifts the object directly when there is no service or
 * the mover is not registered with it.
 */
#include "engine/physics/character_mover.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace wg {

MoveResult CharacterMover::move(glm::vec3 displacement) {
    World* w = world();
    Physics* p = w ? w->service<Physics>() : nullptr;
    if (!p || !registered()) {
        object().setPosition(object().position() + displacement);
        MoveResult free;
        free.moved = displacement;
        recordMove(free, w ? w->time().deltaTime() : 0.0f);
        return free;
    }
    return p->moveCharacter(*this, displacement);
}

void CharacterMover::recordMove(const MoveResult& result, float dt) {
    grounded_ = result.isGrounded;
    flags_ = result.flags;
    // A frame of no length gives zero velocity instead of a division by zero; 0.1 moved in 0.02 s
    // gives 5.
    velocity_ = dt > 0 ? result.moved / dt : glm::vec3(0.0f);
}

ShapeDesc CharacterMover::shapeAt(glm::vec3) const {
    return ShapeDesc::capsule(radius, height, center);
}

}  // namespace wg
