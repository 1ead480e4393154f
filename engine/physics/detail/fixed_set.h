#pragma once
// Static bodies go straight into the broadphase's fixed set. Left to itself the broadphase puts a
// new body in its dynamic set and tests it there against every body it overlaps, static ones
// included; static bodies never meet each other, yet many of them placed together (the colliders
// of one wall, one object) would be tested pair by pair as each arrives, which grows with the
// square of their number.
#include <btBulletDynamicsCommon.h>

namespace wg {

struct WorldState;
struct BodySlot;

// Adds a static body to the broadphase only (not the world's object list), in the fixed set, paired
// with the moving bodies it overlaps. WorldState::removeFromWorld takes it out again.
void addStaticBody(WorldState& s, btRigidBody& body);

// Tells the broadphase where a static body that was moved (a swaying prop's collider) now is. The
// broadphase holds it by bounds grown by a quarter of its size on each side (0.05 to 1 unit) and
// hears of a move only when the body's bounds leave them: a body moved a little every frame is
// placed in the tree again every dozen frames or so, not every frame. The grown bounds only
// propose pairs; the narrow phase decides on the body's own pose.
void moveStaticBody(WorldState& s, BodySlot& slot);

// Whether a static body moved without a turn is still inside the bounds the broadphase holds it
// by, told from its origin alone (BodySlot::heldSlack); then nothing else needs telling.
bool staticBoundsStillHeld(const BodySlot& slot);

}  // namespace wg
