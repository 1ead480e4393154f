#include "engine/physics/detail/world_state.h"

namespace wg {

WorldState::WorldState() {
    layerMatrix.fill(kAllLayers);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Poses change only through setPose, move and the solver; those refresh their own bounds.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    triggerEvents.reserve(64);
    contactEvents.reserve(64);
    moveResult.hits.reserve(16);
}

WorldState::~WorldState() {
    for (BodySlot& slot : bodies) {
        if (slot.inWorld) removeFromWorld(slot);
    }
}

// Static bodies live in the broadphase only (see addToWorld); the others in the dynamics world.
void WorldState::removeFromWorld(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    if (slot.isStatic()) {
        if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            broadphase.destroyProxy(proxy, &dispatcher);
            body.setBroadphaseHandle(nullptr);
        }
    } else {
        world.removeRigidBody(&body);
    }
    slot.inWorld = false;
}

BodySlot* WorldState::find(BodyId id) {
    if (id.generation == 0 || id.index >= bodies.size()) return nullptr;
    BodySlot& slot = bodies[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

const BodySlot* WorldState::find(BodyId id) const {
    return const_cast<WorldState*>(this)->find(id);
}

CharacterSlot* WorldState::find(CharacterId id) {
    if (id.generation == 0 || id.index >= characters.size()) return nullptr;
    CharacterSlot& slot = characters[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

const CharacterSlot* WorldState::find(CharacterId id) const {
    return const_cast<WorldState*>(this)->find(id);
}

BodyId WorldState::idOf(const btCollisionObject* object) const {
    auto index = static_cast<uint32_t>(object->getUserIndex());
    return BodyId{index, bodies[index].generation};
}

bool WorldState::mayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
    const BodySlot& sa = slotOf(a);
    const BodySlot& sb = slotOf(b);
    if (sa.trigger && sb.trigger) return false;
    if (sa.isStatic() && sb.isStatic()) return false;
    // Solid pairs matter only when the solver moves one of them; the mover sweeps on its own.
    if (!sa.trigger && !sb.trigger && !sa.isDynamic() && !sb.isDynamic()) return false;
    if (!layersCollide(sa.layer, sb.layer)) return false;
    // A trigger pair that neither side hears would only be tracked to be thrown away.
    if ((sa.trigger || sb.trigger) && !sa.interest.hears(sb.layer, sb.interest.tagBit) &&
        !sb.interest.hears(sa.layer, sa.interest.tagBit))
        return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
}

bool BodyPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return state_.mayInteract(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                              static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

}  // namespace wg
