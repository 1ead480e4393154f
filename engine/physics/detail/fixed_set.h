#pragma once
// Static bodies go straight into the broadphase's fixed set. Left to itself the broadphase puts a
// new body in its dynamic set and tests it there against every body it overlaps, static ones
// included; static bodies never meet each other, yet many of them placed together (the colliders
// of one wall, one object) would be tested pair by pair as each arrives, which grows with the
// square of their number.
#include <btBulletDynamicsCommon.h>

namespace wg {

struct WorldState;

// Adds a static body to the broadphase only (not the world's object list), in the fixed set, paired
// with the moving bodies it overlaps. WorldState::removeFromWorld takes it out again.
void addStaticBody(WorldState& s, btRigidBody& body);

}  // namespace wg
