/*
 * Moves an upright capsule through the world by sweeping its shape and sliding along whatever
 * stops it. A move first pushes the capsule out of overlaps, then makes an attempt of up to three
 * slides (up, sideways, down) and places the body at the position chosen. A grounded character
 * tries with the step lift first, and again without it if the landing is refused. Sweeps and
 * overlap tests share one rule for which bodies block, and touches gather in the MoveResult during
 * the slides. The grounded state is kept in the character's slot for the next move.
 */
#include "engine/physics/detail/character_motion.h"

#include <algorithm>

#include "engine/physics/detail/bullet_math.h"

namespace wg {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr int kMaxSlideIterations = 4;
constexpr int kMaxRecoveryIterations = 4;
constexpr float kTinyMove = 1e-6f;
// Normals from the sweeps carry a little noise; a slope at the limit must still count as walkable.
constexpr float kSlopeCosTolerance = 1e-4f;
// A lifted attempt may end this much higher than the step offset allows before it is refused.
constexpr float kStepHeightTolerance = 1e-3f;
// An edge counts as ground when it touches at least this share of the radius below the lower cap's
// centre (a touch up to 60 degrees from straight down).
constexpr float kEdgeDepth = 0.5f;

// Shared by sweeps and overlap tests. Triggers do not block, and checkCollideWith is asked on both
// sides because an ignore entry is held by the object it was set on.
bool bodyBlocksCharacter(const WorldState& state, const btCollisionObject* self, uint8_t layer,
                         const btCollisionObject* other) {
    if (other == self) return false;
    const BodySlot& slot = state.slotOf(other);
    if (slot.trigger || !state.layersCollide(layer, slot.layer)) return false;
    return self->checkCollideWith(other) && other->checkCollideWith(self);
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCallback(const WorldState& state, const btCollisionObject* self, uint8_t layer, btVector3 direction)
        : state_(state), self_(self), layer_(layer), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return bodyBlocksCharacter(state_, self_, layer_,
                                   static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Keeps the nearest surface that faces the sweep. A floor with normal (0, 1, 0) gives a dot of
    // 0 for a sideways sweep and is skipped; returning the unchanged fraction then leaves farther
    // surfaces in reach.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Surfaces the sweep leaves or grazes do not stop it; only those it moves into.
        if (normal.dot(direction_) >= -1e-3f) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            object = result.m_hitCollisionObject;
            this->normal = normal;
            point = result.m_hitPointLocal;  // Bullet fills this in world space for sweeps
        }
        return result.m_hitFraction;
    }

    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

  private:
    const WorldState& state_;
    const btCollisionObject* self_;
    uint8_t layer_;
    btVector3 direction_;
};

// Keeps the deepest overlap of a contact test. Bullet reports overlap as a negative distance, and
// depth starts at 0, so bodies that are merely near are ignored.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
  public:
    PenetrationCallback(const WorldState& state, const btCollisionObject* self, uint8_t layer)
        : state_(state), self_(self), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return bodyBlocksCharacter(state_, self_, layer_,
                                   static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() >= depth) return 0;
        depth = point.getDistance();
        // The normal on B points towards A; turn it to point from the other body to the character.
        normal = wrap0->getCollisionObject() == self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    float depth = 0.0f;
    btVector3 normal{0, 0, 0};

  private:
    const WorldState& state_;
    const btCollisionObject* self_;
    uint8_t layer_;
};

glm::vec3 horizontal(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

CharacterMotion::CharacterMotion(WorldState& state, CharacterSlot& character, MoveResult& result)
    : state_(state), character_(character), result_(result), body_(*state.find(character.body)->body) {}

void CharacterMotion::run(glm::vec3 displacement) {
    result_.hits.clear();
    result_.flags = CollidedNone;
    result_.isGrounded = false;
    result_.groundNormal = glm::vec3(0.0f);
    moveLength_ = glm::length(displacement);
    moveDirection_ = moveLength_ > kTinyMove ? displacement / moveLength_ : glm::vec3(0.0f);

    const glm::vec3 original = toGlm(body_.getWorldTransform().getOrigin());
    const glm::vec3 start = recoverFromPenetration(original);
    const float stepOffset = character_.desc.stepOffset;
    Attempt chosen;
    bool done = false;
    if (stepOffset > 0 && glm::length(horizontal(displacement)) > kTinyMove && character_.grounded) {
        chosen = attempt(start, displacement, stepOffset);
        // The ground reached counts, not only the capsule: hanging on a high edge is no step.
        const float startGround = start.y - character_.desc.height * 0.5f - character_.desc.skinWidth;
        // With a step offset of 0.3 and no jump, a capsule raised by 0.2 whose ground point lies
        // 0.5 above the old ground has a rise of 0.5 and is refused.
        const float rise = std::max(chosen.position.y - start.y,
                                    chosen.grounded ? chosen.groundPoint.y - startGround : 0.0f);
        const bool tooHigh = rise > stepOffset + std::max(displacement.y, 0.0f) + kStepHeightTolerance;
        done = !tooHigh && !(chosen.landedSteep && !chosen.grounded);
        if (!done) {
            // The refused attempt has already written its touches here; left in place they would
            // be reported beside those of the second attempt.
            result_.hits.clear();
            result_.flags = CollidedNone;
        }
    }
    if (!done) chosen = attempt(start, displacement, 0.0f);

    character_.grounded = chosen.grounded;
    result_.isGrounded = chosen.grounded;
    result_.groundNormal = chosen.groundNormal;
    // Measured from before the recovery, so the push out of an overlap is part of the reported
    // movement.
    result_.moved = chosen.position - original;
    placeBody(chosen.position);
}

// Rises by step and jump together, goes sideways, then drops by the lift and any downward
// movement. Only the lift is given back, so the jump height stays.
CharacterMotion::Attempt CharacterMotion::attempt(glm::vec3 start, glm::vec3 displacement, float stepUp) {
    Attempt attempt;
    glm::vec3 position = start;
    const float jump = std::max(displacement.y, 0.0f);
    float lift = 0.0f;
    if (stepUp + jump > 0) {
        position = slide(position, glm::vec3(0.0f, stepUp + jump, 0.0f), Pass::Up, attempt);
        // A low ceiling eats the lift before the jump.
        lift = std::clamp(position.y - start.y - jump, 0.0f, stepUp);
    }
    position = slide(position, horizontal(displacement), Pass::Side, attempt);
    const float fall = lift + std::max(-displacement.y, 0.0f);
    attempt.position = slide(position, glm::vec3(0.0f, -fall, 0.0f), Pass::Down, attempt);
    return attempt;
}

// Sweeps towards the target, stops a skin width short of a hit and turns what remains of the move
// along the surface, up to four times. Whatever is still left after that is dropped.
glm::vec3 CharacterMotion::slide(glm::vec3 position, glm::vec3 delta, Pass pass, Attempt& attempt) {
    const float skin = character_.desc.skinWidth;
    glm::vec3 target = position + delta;
    glm::vec3 planes[kMaxSlideIterations];
    int planeCount = 0;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
        glm::vec3 move = target - position;
        float length = glm::length(move);
        // The drop always looks a skin width below the feet, so standing still still finds the ground.
        const bool probe = pass == Pass::Down && i == 0;
        glm::vec3 direction;
        if (length > kTinyMove) {
            direction = move / length;
        } else if (probe) {
            direction = glm::vec3(0.0f, -1.0f, 0.0f);
            length = 0.0f;
        } else {
            break;
        }
        // With length 0 and skin 0.1 the downward reach is 0.2, enough to find ground lying at the
        // usual gap of 0.1.
        const float reach = length + skin + (pass == Pass::Down ? skin : 0.0f);
        SweepHit hit;
        if (!sweep(position, direction, reach, hit)) {
            position = target;
            break;
        }
        // A hit may lie beyond the wanted length or inside the skin: with length 1 and skin 0.1,
        // distance 0.6 moves 0.5 and distance 0.05 moves nothing.
        const float travel = std::min(length, std::max(0.0f, hit.distance - skin));
        position += direction * travel;
        record(hit, position);
        const bool walkable = isWalkable(hit.normal);
        if (pass == Pass::Down) {
            // Resting on an edge touches it at a steep angle; the face beyond the edge decides, as
            // long as the edge is well under the capsule rather than at its side.
            const bool underFoot =
                hit.point.y <= position.y - halfSegment() - kEdgeDepth * character_.desc.radius;
            const glm::vec3 ground = walkable ? hit.normal : underFoot ? surfaceBeyond(hit) : hit.normal;
            if (isWalkable(ground)) {
                attempt.grounded = true;
                attempt.groundNormal = ground;
                attempt.groundPoint = hit.point;
                break;
            }
            // Too steep to stand on: the drop goes on sliding down the surface, and run uses the
            // flag to refuse a lifted attempt that finds no ground.
            attempt.landedSteep = true;
        }
        glm::vec3 plane = hit.normal;
        // Sideways, a steep surface is a wall: slide along it, never up it.
        if (pass == Pass::Side && !walkable) {
            glm::vec3 flat = horizontal(plane);
            // A steep normal (0.8, 0.6, 0) becomes (1, 0, 0), so a push along -x ends instead of
            // turning upwards. A normal with almost no horizontal part has no usable direction and
            // is kept.
            if (glm::length(flat) > 1e-4f) plane = glm::normalize(flat);
        }
        if (travel >= length) break;
        glm::vec3 rest = target - position;
        rest -= glm::dot(rest, plane) * plane;
        for (int p = 0; p < planeCount; ++p) {
            // Removing the part into the new plane may leave a push into an earlier one. At two
            // walls with normals along x and z the crease is vertical, so a horizontal rest
            // projects to zero and the move stops.
            if (glm::dot(rest, planes[p]) >= -kTinyMove) continue;
            // Pressed into a corner: only the crease of the two planes is left.
            glm::vec3 crease = glm::cross(planes[p], plane);
            const float creaseLength = glm::length(crease);
            rest = creaseLength > 1e-4f ? crease / creaseLength * glm::dot(rest, crease / creaseLength)
                                        : glm::vec3(0.0f);
            break;
        }
        // At most one plane is added per round, so the array cannot overflow.
        planes[planeCount++] = plane;
        target = position + rest;
    }
    return position;
}

bool CharacterMotion::isWalkable(glm::vec3 normal) const {
    return normal.y >= character_.cosSlopeLimit - kSlopeCosTolerance;
}

glm::vec3 CharacterMotion::surfaceBeyond(const SweepHit& hit) const {
    constexpr float kReach = 0.05f;
    const glm::vec3 flat = horizontal(hit.normal);
    if (glm::length(flat) < 1e-4f) return hit.normal;
    // The ray starts 0.05 past the edge and 0.05 above it and ends 0.1 below the touched height.
    // It tests the hit body alone, and a miss falls back to the swept normal.
    const glm::vec3 above = hit.point - glm::normalize(flat) * kReach + glm::vec3(0.0f, kReach, 0.0f);
    const btVector3 from = toBt(above);
    const btVector3 to = toBt(above - glm::vec3(0.0f, 3 * kReach, 0.0f));
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    auto* object = const_cast<btCollisionObject*>(hit.object);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), object,
                                    object->getCollisionShape(), object->getWorldTransform(), callback);
    return callback.hasHit() ? toGlm(callback.m_hitNormalWorld.normalized()) : hit.normal;
}

bool CharacterMotion::sweep(glm::vec3 from, glm::vec3 direction, float length, SweepHit& hit) const {
    const btVector3 dir = toBt(direction);
    SweepCallback callback(state_, &body_, character_.desc.layer, dir);
    btTransform start(btQuaternion::getIdentity(), toBt(from));
    btTransform end(btQuaternion::getIdentity(), toBt(from + direction * length));
    state_.world.convexSweepTest(character_.sweepShape.get(), start, end, callback);
    if (!callback.object) return false;
    hit.object = callback.object;
    hit.normal = glm::normalize(toGlm(callback.normal));
    hit.point = toGlm(callback.point);
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

glm::vec3 CharacterMotion::recoverFromPenetration(glm::vec3 position) {
    const float skin = character_.desc.skinWidth;
    for (int i = 0; i < kMaxRecoveryIterations; ++i) {
        // The contact test works on the body's own transform, so each corrected position has to be
        // written before testing again.
        placeBody(position);
        PenetrationCallback callback(state_, &body_, character_.desc.layer);
        state_.world.contactTest(&body_, callback);
        if (callback.depth > -1e-3f) break;
        // Depth is negative here: -0.05 with a skin of 0.08 moves the capsule by 0.13, which
        // leaves the skin as a gap.
        position += toGlm(callback.normal) * (skin - callback.depth);
    }
    return position;
}

float CharacterMotion::halfSegment() const {
    return character_.desc.height * 0.5f - character_.desc.radius;
}

void CharacterMotion::record(const SweepHit& hit, glm::vec3 centre) {
    // The caps decide the flag: at height 2 and radius 0.5, points more than 0.5 below or above
    // the centre count as below or above, the rest as sides. The small margin absorbs rounding at
    // the caps' edges.
    if (hit.point.y < centre.y - halfSegment() - 1e-4f) {
        result_.flags |= CollidedBelow;
    } else if (hit.point.y > centre.y + halfSegment() + 1e-4f) {
        result_.flags |= CollidedAbove;
    } else {
        result_.flags |= CollidedSides;
    }
    const BodyId body = state_.idOf(hit.object);
    BodyHit report{body,       state_.slotOf(hit.object).userData, hit.normal, hit.point, moveDirection_,
                   moveLength_};
    for (BodyHit& earlier : result_.hits) {
        if (earlier.body == body) {
            earlier = report;  // one report per body and move, with its latest touch
            return;
        }
    }
    result_.hits.push_back(report);
}

void CharacterMotion::placeBody(glm::vec3 centre) {
    body_.getWorldTransform().setOrigin(toBt(centre));
    // The origin is written directly, so the state is told of the change through the slot that the
    // body's user index names.
    state_.boundsChanged(state_.bodies[static_cast<size_t>(body_.getUserIndex())]);
}

}  // namespace wg
