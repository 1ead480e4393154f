/*
 * Keeps the bodies of the world in a table of reusable slots and turns calls on a BodyId into
 * calls on the Bullet body of its slot. createBody checks the description, fills a slot, builds
 * shape and body, and puts them in the world if enabled; destroyBody takes them apart and frees
 * the slot. The other calls that take a body id look the slot up with find first and fall back to
 * a no-op or a default when there is none. Changes to layers, interests or ignored pairs of bodies
 * also refresh the cached pairs, because Bullet would otherwise keep acting on its earlier
 * decision.
 */
#include "engine/physics/physics_world.h"

#include <stdexcept>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/fixed_set.h"
#include "engine/physics/detail/world_state.h"
#include "engine/physics/terrain_collider.h"

namespace wg {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& shape) {
    switch (shape.type) {
        case ShapeType::Box:
            return std::make_unique<btBoxShape>(toBt(shape.halfExtents));
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeType::Capsule:
            // Bullet measures a capsule between the centres of its two caps, so both radii come
            // off the full height: radius 0.5 and height 2 give 1.
            return std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2 * shape.radius);
        case ShapeType::HeightField:
            return makeHeightFieldShape(shape.heightField);
    }
    return nullptr;
}

// Bullet places a body by the centre of its shape, callers by the object's origin, so the turned
// centre is added. With position (1,0,0), centre (0,2,0) and a quarter turn about z, the centre
// turns to (-2,0,0) and the body sits at (-1,0,0). The rotation is normalised first because a
// quaternion of another length would distort the offset. pose() reverses this sum.
btTransform shapeTransform(glm::vec3 position, glm::quat rotation, glm::vec3 centre) {
    glm::quat unit = glm::normalize(rotation);
    return btTransform(toBt(unit), toBt(position + unit * centre));
}

// Remembers the turn a body that only setPose turns was placed with (see BodySlot::placedRotation).
void rememberPlacing(BodySlot& slot, glm::quat rotation) {
    if (slot.kind == BodyKind::Dynamic) return;  // the solver turns it
    // Kept exactly as the caller gave it, not normalised, since setPose compares it with the next
    // rotation it is given.
    slot.placedRotation = rotation;
    slot.placedCentre = glm::normalize(rotation) * slot.centre;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}
// Defined here because the unique_ptr needs the full WorldState to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    state_->world.setGravity(toBt(gravity));
}
glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(state_->world.getGravity());
}

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    // Thrown before a slot is taken, so a refused description leaves the table as it was.
    if (std::string problem = describeProblem(desc); !problem.empty()) throw std::invalid_argument(problem);
    WorldState& s = *state_;
    uint32_t index;
    // The slot freed last is reused first; the table grows only when no slot is free.
    if (!s.freeBodies.empty()) {
        index = s.freeBodies.back();
        s.freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(s.bodies.size());
        s.bodies.emplace_back();
    }
    BodySlot& slot = s.bodies[index];
    // A new generation makes ids of the slot's former body stale. If the sum wraps to 0 it becomes
    // 1, so no body is given generation 0.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.alive = true;
    slot.enabled = desc.enabled;
    slot.trigger = desc.isTrigger;
    slot.useGravity = desc.useGravity;
    slot.kind = desc.kind;
    slot.layer = desc.layer;
    slot.userData = desc.userData;
    slot.interest = desc.interest;
    slot.centre = desc.shape.centre;
    // Clears what a former body left here. A zero quaternion is no rotation, and it stays for a
    // dynamic body, which rememberPlacing skips. The centre must be set before that call, as it is
    // turned there.
    slot.placedRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    rememberPlacing(slot, desc.rotation);
    // Marks a plain body: destroyBody takes 0 and up as the index of a character.
    slot.character = -1;
    slot.shape = makeShape(desc.shape);

    const bool dynamic = desc.kind == BodyKind::Dynamic;
    // Bullet treats a body of mass 0 as one that forces cannot move, so the described mass counts
    // for dynamic bodies only and the inertia of the others stays zero.
    const btScalar mass = dynamic ? desc.mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) slot.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.shape.get(), inertia);
    // With no motion state, the start pose comes from here, and later poses are read from and
    // written to the body itself.
    info.m_startWorldTransform = shapeTransform(desc.position, desc.rotation, desc.shape.centre);
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    slot.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *slot.body;
    // Leads from a Bullet object back to its slot; gatherTouches also orders the two bodies of a
    // contact by it.
    body.setUserIndex(static_cast<int>(index));
    // Read after construction, when Bullet has already marked a massless body as static; the flags
    // below are added to that.
    int flags = body.getCollisionFlags();
    if (desc.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (dynamic && !desc.useGravity) {
        // Without the flag Bullet would give the body the world's gravity when it is added, so
        // this must come before addToWorld.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Comes last, when the slot is complete. A disabled body has a valid id and a pose but stays
    // outside the world until setEnabled.
    if (desc.enabled) s.addToWorld(slot);
    return BodyId{index, slot.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    WorldState& s = *state_;
    BodySlot* slot = s.find(id);
    if (!slot) return;
    // The body of a character goes only together with its character, so the call is passed on with
    // an id rebuilt from the character's slot.
    if (slot->character >= 0) {
        CharacterSlot& character = s.characters[static_cast<size_t>(slot->character)];
        destroyCharacter(CharacterId{static_cast<uint32_t>(slot->character), character.generation});
        return;
    }
    // Bullet keeps ignored partners as raw pointers; a later body at the same address must not inherit them.
    for (uint32_t partner : slot->ignoredPartners) {
        BodySlot& other = s.bodies[partner];
        if (other.alive && other.body) other.body->setIgnoreCollisionCheck(slot->body.get(), false);
        // The lists hold slot indices without a generation, so an entry left behind would name
        // whichever body takes this slot next.
        std::erase(other.ignoredPartners, id.index);
    }
    slot->ignoredPartners.clear();
    // The order matters: the world points to the body and the body to its shape, so each is let go
    // before what it points to is freed.
    if (slot->inWorld) s.removeFromWorld(*slot);
    slot->body.reset();
    slot->shape.reset();
    slot->alive = false;
    s.freeBodies.push_back(id.index);
}

bool PhysicsWorld::isValid(BodyId id) const {
    return state_->find(id) != nullptr;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BodySlot* slot = state_->find(id);
    // Returning when nothing changes keeps a body from being added to the world, or removed from
    // it, twice.
    if (!slot || slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (enabled) {
        state_->addToWorld(*slot);
    } else {
        state_->removeFromWorld(*slot);
    }
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot && slot->enabled;
}

void PhysicsWorld::setPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodySlot* slot = state_->find(id);
    if (!slot) return;
    btRigidBody& body = *slot->body;
    // An exact comparison is enough: the same turn written differently, such as with all signs
    // flipped, only takes the longer path below. A dynamic body always takes that path, since the
    // solver may have turned it since it was placed.
    const bool turned = rotation != slot->placedRotation || slot->kind == BodyKind::Dynamic;
    btTransform transform;
    if (!turned) {
        // Moved, not turned: the basis stays, and the origin is what shapeTransform would give.
        transform = body.getWorldTransform();
        transform.setOrigin(toBt(position + slot->placedCentre));
    } else {
        transform = shapeTransform(position, rotation, slot->centre);
        rememberPlacing(*slot, rotation);
        slot->heldSlack = btVector3(-1, -1, -1);  // its bounds turned with it
    }
    body.setWorldTransform(transform);
    // A kinematic body keeps its last transform for interpolation, so the solver sees its velocity.
    if (slot->kind != BodyKind::Kinematic) body.setInterpolationWorldTransform(transform);
    // Only a body that was moved without turning may skip the broadphase update; after a turn the
    // bounds are always handed on.
    if (!turned && staticBoundsStillHeld(*slot)) return;
    state_->boundsChanged(*slot);
}

Pose PhysicsWorld::pose(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    if (!slot) return {};
    const btTransform& transform = slot->body->getWorldTransform();
    // Rebuilt from the body's matrix, so it has unit length and may differ in sign from the
    // quaternion that was set. Taking the turned centre off undoes shapeTransform: (-1,0,0) minus
    // (-2,0,0) gives (1,0,0) again.
    glm::quat rotation = toGlm(transform.getRotation());
    return Pose{toGlm(transform.getOrigin()) - rotation * slot->centre, rotation};
}

BodyKind PhysicsWorld::kind(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot ? slot->kind : BodyKind::Static;
}

bool PhysicsWorld::isTrigger(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot && slot->trigger;
}

uint64_t PhysicsWorld::userData(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot ? slot->userData : 0;
}

void PhysicsWorld::setUserData(BodyId id, uint64_t userData) {
    if (BodySlot* slot = state_->find(id)) slot->userData = userData;
}

uint8_t PhysicsWorld::layer(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot ? slot->layer : 0;
}

void PhysicsWorld::setLayer(BodyId id, uint8_t layer) {
    BodySlot* slot = state_->find(id);
    // A layer out of range is ignored without an error, which keeps later shifts and matrix
    // look-ups by layer in range.
    if (!slot || layer >= kLayerCount || slot->layer == layer) return;
    slot->layer = layer;
    state_->refreshPairs(*slot);
}

void PhysicsWorld::setTriggerInterest(BodyId id, const TriggerInterest& interest) {
    BodySlot* slot = state_->find(id);
    if (!slot || slot->interest == interest) return;
    slot->interest = interest;
    // Pairs refused before may now be wanted: the broadphase looks at this body's overlaps afresh.
    state_->refreshPairs(*slot);
}

const TriggerInterest& PhysicsWorld::triggerInterest(BodyId id) const {
    // Static because a reference is returned. For a live body the reference leads into its slot,
    // so it shows later changes; copy it to keep a value.
    static const TriggerInterest kNone{};
    const BodySlot* slot = state_->find(id);
    return slot ? slot->interest : kNone;
}

void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* slot = state_->find(id);
    if (slot && slot->isDynamic()) slot->body->setLinearVelocity(toBt(velocity));
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot ? toGlm(slot->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* slot = state_->find(id);
    if (slot && slot->isDynamic()) slot->body->setAngularVelocity(toBt(velocity));
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot ? toGlm(slot->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::applyImpulse(BodyId id, glm::vec3 impulse) {
    BodySlot* slot = state_->find(id);
    if (slot && slot->isDynamic()) slot->body->applyCentralImpulse(toBt(impulse));
}

void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
    BodySlot* slot = state_->find(id);
    if (!slot || !slot->isDynamic()) return;
    slot->useGravity = enabled;
    btRigidBody& body = *slot->body;
    if (enabled) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Set by hand because clearing the flag alone does not give the body a gravity back: it
        // would keep the zero set while gravity was off.
        body.setGravity(state_->world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

bool PhysicsWorld::isGravityEnabled(BodyId id) const {
    const BodySlot* slot = state_->find(id);
    return slot && slot->isDynamic() && slot->useGravity;
}

void PhysicsWorld::setLayerCollision(uint8_t a, uint8_t b, bool collide) {
    WorldState& s = *state_;
    if (a >= kLayerCount || b >= kLayerCount || s.layersCollide(a, b) == collide) return;
    if (collide) {
        // Each layer has a row of bits, and both rows change so that the order of the arguments
        // does not matter. For layers 1 and 3, row 1 gets bit 3 and row 3 gets bit 1.
        s.layerMatrix[a] |= 1u << b;
        s.layerMatrix[b] |= 1u << a;
    } else {
        s.layerMatrix[a] &= ~(1u << b);
        s.layerMatrix[b] &= ~(1u << a);
    }
    for (BodySlot& slot : s.bodies) {
        // Bodies outside the world have no cached pairs to refresh.
        if (slot.inWorld && (slot.layer == a || slot.layer == b)) s.refreshPairs(slot);
    }
}

bool PhysicsWorld::layersCollide(uint8_t a, uint8_t b) const {
    return a < kLayerCount && b < kLayerCount && state_->layersCollide(a, b);
}

void PhysicsWorld::ignoreCollision(BodyId a, BodyId b, bool ignore) {
    WorldState& s = *state_;
    BodySlot* sa = s.find(a);
    BodySlot* sb = s.find(b);
    if (!sa || !sb || sa == sb) return;
    // Bullet keeps a separate list on each body, so both sides are told.
    sa->body->setIgnoreCollisionCheck(sb->body.get(), ignore);
    sb->body->setIgnoreCollisionCheck(sa->body.get(), ignore);
    // Erasing first serves both cases: it ends an ignored pair, and it keeps a repeated call from
    // listing a partner twice.
    std::erase(sa->ignoredPartners, b.index);
    std::erase(sb->ignoredPartners, a.index);
    if (ignore) {
        sa->ignoredPartners.push_back(b.index);
        sb->ignoredPartners.push_back(a.index);
    }
    if (!sa->inWorld || !sb->inWorld) return;
    if (ignore && !sa->sensorOnly && !sb->sensorOnly) {
        // Drop the cached pair now, or its old manifold would keep reporting a touch.
        s.broadphase.getOverlappingPairCache()->removeOverlappingPair(
            sa->body->getBroadphaseHandle(), sb->body->getBroadphaseHandle(), &s.dispatcher);
    } else {
        // Refreshes a sensor-only body if there is one, else the first: b is chosen only when b
        // alone is sensor-only.
        s.refreshPairs(sa->sensorOnly || !sb->sensorOnly ? *sa : *sb);
    }
}

bool PhysicsWorld::isCollisionIgnored(BodyId a, BodyId b) const {
    const BodySlot* sa = state_->find(a);
    const BodySlot* sb = state_->find(b);
    return sa && sb && sa != sb && !sa->body->checkCollideWith(sb->body.get());
}

int PhysicsWorld::bodyCount() const {
    // Freed slots stay in the table, so they are taken off: 5 slots with 2 free make 3 bodies.
    // Disabled bodies count too.
    return static_cast<int>(state_->bodies.size() - state_->freeBodies.size());
}

}  // namespace wg
