#pragma once

namespace wg {

class TypeRegistry;

// Scene-file types: BoxCollider, SphereCollider, CapsuleCollider, RigidBody, CharacterMover.
void registerPhysicsComponents(TypeRegistry& registry);

}  // namespace wg
