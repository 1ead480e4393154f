#include "engine/physics/detail/world_state.h"

#include "engine/physics/detail/fixed_set.h"

namespace wg {

WorldState::WorldState() {
    layerMatrix.fill(kAllLayers);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    sensorPhase.pairs.setOverlapFilterCallback(&filter);
    // Poses change only through setPose, move and the solver; those refresh their own bounds.
    world.setForceUpdateAllAabbs(false);
    // A body the world moves (a creature's capsule, a falling crate) gets a tree volume stretched
    // ahead of it by half its size, so it is placed in the tree again every few frames rather than
    // every frame or two. The tree only proposes pairs: the narrow phase decides. (Static bodies
    // that scripts move have a rule of their own: moveStaticBody.)
    broadphase.m_prediction = 0.5f;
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

// Static bodies live in the broadphase only, triggers of few partners in the sensor phase only;
// the others in the dynamics world.
void WorldState::addToWorld(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    if (belongsToSensorPhase(slot)) {
        slot.sensorOnly = true;
        // The dispatcher skips a pair of two sleeping bodies: a moving sensor stays awake.
        if (slot.isStatic())
            body.setActivationState(ISLAND_SLEEPING);
        else
            body.forceActivationState(DISABLE_DEACTIVATION);
        slot.sensor = insertSensorProxy(sensorPhase.sensors, body, int(btBroadphaseProxy::SensorTrigger));
        body.setBroadphaseHandle(slot.sensor.proxy.get());
        const uint32_t layers = sensorLayers | (1u << slot.layer);
        const uint64_t tags = sensorTags | slot.interest.tagBit;
        const uint32_t heardLayers = sensorHeardLayers | slot.interest.layers;
        const uint64_t heardTags = sensorHeardTags | slot.interest.tags;
        const bool grew = layers != sensorLayers || tags != sensorTags || heardLayers != sensorHeardLayers ||
                          heardTags != sensorHeardTags;
        sensorLayers = layers;
        sensorTags = tags;
        sensorHeardLayers = heardLayers;
        sensorHeardTags = heardTags;
        // More bodies may now meet a sensor: each solid body is looked at once more.
        if (grew)
            for (BodySlot& other : bodies)
                if (other.alive && other.inWorld && !other.trigger) updateMirror(other);
    } else if (slot.isStatic()) {
        addStaticBody(*this, body);
    } else {
        world.addRigidBody(&body);
        // Sleeping bodies would drop out of trigger overlaps.
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    slot.inWorld = true;
    if (!slot.trigger) updateMirror(slot);
}

void WorldState::removeFromWorld(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    dropMirror(slot);
    if (slot.sensorOnly) {
        removeSensorProxy(sensorPhase.sensors, slot.sensor);
        body.setBroadphaseHandle(nullptr);
        slot.sensorOnly = false;
    } else if (slot.isStatic()) {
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

void WorldState::refreshPairs(BodySlot& slot) {
    if (!slot.inWorld) return;
    if (slot.sensorOnly || slot.isStatic() || (slot.trigger && belongsToSensorPhase(slot))) {
        removeFromWorld(slot);
        addToWorld(slot);
        return;
    }
    world.refreshBroadphaseProxy(slot.body.get());
    if (!slot.trigger) updateMirror(slot, true);
}

void WorldState::boundsChanged(BodySlot& slot) {
    if (!slot.inWorld) return;
    btRigidBody& body = *slot.body;
    if (slot.sensorOnly)
        moveSensorProxy(sensorPhase.sensors, slot.sensor, body);
    else if (slot.isStatic())
        moveStaticBody(*this, slot);
    else
        world.updateSingleAabb(&body);
    if (slot.mirror) moveSensorProxy(sensorPhase.mirrors, slot.mirror, body);
}

namespace {

// Pairs each trigger with the mirrors its tree volume overlaps (the pair cache's filter decides).
struct SensorPairing : btDbvt::ICollide {
    btHashedOverlappingPairCache& pairs;
    explicit SensorPairing(btHashedOverlappingPairCache& p) : pairs(p) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        pairs.addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data), static_cast<btBroadphaseProxy*>(b->data));
    }
};

}  // namespace

void WorldState::collideSensors() {
    for (uint32_t index : mirrored) {
        BodySlot& slot = bodies[index];
        if (slot.isDynamic()) moveSensorProxy(sensorPhase.mirrors, slot.mirror, *slot.body);  // the solver moved it
    }
    // Pairs whose tree volumes parted end, as the broadphase ends them.
    btBroadphasePairArray& pairs = sensorPhase.pairs.getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        btBroadphasePair& pair = pairs[i];
        if (!Intersect(sensorProxyOf(pair.m_pProxy0).leaf->volume, sensorProxyOf(pair.m_pProxy1).leaf->volume))
            sensorPhase.pairs.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &dispatcher);
    }
    if (sensorPhase.sensors.m_root && sensorPhase.mirrors.m_root) {
        SensorPairing pairing(sensorPhase.pairs);
        sensorPhase.sensors.collideTTpersistentStack(sensorPhase.sensors.m_root, sensorPhase.mirrors.m_root, pairing);
    }
    dispatcher.dispatchAllCollisionPairs(&sensorPhase.pairs, world.getDispatchInfo(), &dispatcher);
}

// A trigger that is not simulated and hears only some layers (and so some tags).
bool WorldState::belongsToSensorPhase(const BodySlot& slot) const {
    return slot.trigger && !slot.isDynamic() && slot.interest.layers != kAllLayers;
}

// Whether one of the sensor phase's triggers may hear this solid body, or it them.
bool WorldState::needsMirror(const BodySlot& slot) const {
    if (slot.trigger || !slot.inWorld) return false;
    return ((sensorHeardLayers >> slot.layer) & 1u) || (sensorHeardTags & slot.interest.tagBit) ||
           (slot.interest.layers & sensorLayers) || (slot.interest.tags & sensorTags);
}

void WorldState::updateMirror(BodySlot& slot, bool renew) {
    const bool wanted = needsMirror(slot);
    if (slot.mirror && (!wanted || renew)) dropMirror(slot);
    if (!wanted || slot.mirror) return;
    slot.mirror = insertSensorProxy(sensorPhase.mirrors, *slot.body, int(btBroadphaseProxy::DefaultFilter));
    slot.mirrorSlot = mirrored.size();
    mirrored.push_back(static_cast<uint32_t>(slot.body->getUserIndex()));
}

void WorldState::dropMirror(BodySlot& slot) {
    if (!slot.mirror) return;
    removeSensorProxy(sensorPhase.mirrors, slot.mirror);
    const uint32_t last = mirrored.back();
    mirrored[slot.mirrorSlot] = last;
    bodies[last].mirrorSlot = slot.mirrorSlot;
    mirrored.pop_back();
    slot.mirrorSlot = SIZE_MAX;
}

SensorProxy WorldState::insertSensorProxy(btDbvt& tree, btCollisionObject& body, int group) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    SensorProxy p;
    p.proxy = std::make_unique<btBroadphaseProxy>(low, high, &body, group, int(btBroadphaseProxy::AllFilter));
    p.proxy->m_uniqueId = sensorPhase.nextId++;
    p.leaf = tree.insert(btDbvtVolume::FromMM(low, high), p.proxy.get());
    return p;
}

void WorldState::removeSensorProxy(btDbvt& tree, SensorProxy& p) {
    sensorPhase.pairs.removeOverlappingPairsContainingProxy(p.proxy.get(), &dispatcher);
    tree.remove(p.leaf);
    p = SensorProxy{};
}

// The broadphase's own rule: a leaf grows by a margin and is moved only when the bounds leave it.
void WorldState::moveSensorProxy(btDbvt& tree, SensorProxy& p, const btCollisionObject& body) {
    constexpr btScalar kMargin = 0.05f;
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    p.proxy->m_aabbMin = low;
    p.proxy->m_aabbMax = high;
    btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    if (Intersect(p.leaf->volume, volume))
        tree.update(p.leaf, volume, btVector3(0, 0, 0), kMargin);
    else
        tree.update(p.leaf, volume);
}

const SensorProxy& WorldState::sensorProxyOf(const btBroadphaseProxy* proxy) const {
    const BodySlot& slot = slotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return slot.sensor.proxy.get() == proxy ? slot.sensor : slot.mirror;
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
