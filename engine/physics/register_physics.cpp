/*
 * Registers six component classes under the names that scene files use for them, so changing a
 * string here cuts off the files that were saved with the old name.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/character_mover.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"
#include "engine/reflect/registry.h"

namespace wg {

void registerPhysicsComponents(TypeRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<CharacterMover>("CharacterMover");
    registry.add<RigidBody>("RigidBody");
    registry.add<TerrainCollider>("TerrainCollider");
}

}  // namespace wg
