#include "engine/physics/detail/fixed_set.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/detail/world_state.h"

namespace wg {

namespace {

// The broadphase keeps the bodies of each stage in a list linked through links[0] (previous) and
// links[1] (next), headed by the stage's root.
void unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

void link(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// Hands each overlapping body of a tree to the pair cache, paired with one body.
struct PairWith : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    btDbvtProxy* proxy;
    PairWith(btDbvtBroadphase& b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == proxy) return;
        btDbvtProxy* a = proxy;
        btDbvtProxy* b = other;
        if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
        broadphase.m_paircache->addOverlappingPair(a, b);
        ++broadphase.m_newpairs;
    }
};

// The volume the tree keeps: the body's bounds, grown on each axis by a tiny amount of its own.
// The tree picks the branch whose centre is nearest; bodies of the very same bounds (colliders
// stacked on one object) would all tie and pile into one ever-deeper branch. A slightly larger
// volume only lets the narrow phase look at a pair that may not touch.
btDbvtVolume treeVolume(const btDbvtProxy& proxy) {
    const btVector3 size = proxy.m_aabbMax - proxy.m_aabbMin;
    uint32_t h = static_cast<uint32_t>(proxy.m_uniqueId) * 2654435761u;
    btVector3 grow;
    for (int axis = 0; axis < 3; ++axis) {
        h ^= h >> 15;
        h *= 2246822519u;
        const btScalar unit = static_cast<btScalar>(h >> 8) / static_cast<btScalar>(1u << 24);  // [0, 1)
        grow[axis] = (size[axis] + btScalar(1e-3)) * btScalar(1e-3) * unit;
    }
    return btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax + grow);
}

}  // namespace

void addStaticBody(WorldState& s, btRigidBody& body) {
    constexpr int kDynamic = btDbvtBroadphase::DYNAMIC_SET;
    constexpr int kFixed = btDbvtBroadphase::FIXED_SET;
    constexpr int kFixedStage = btDbvtBroadphase::STAGECOUNT;
    constexpr int kBottomUpBelow = 8;  // the rebuild's pairwise merge costs the cube of its groups
    btDbvtBroadphase& bp = s.broadphase;

    // Only in the broadphase, with the filters and the sleeping state the world would give it:
    // Bullet visits every object of the world's own list each step, which a static body never
    // needs; its pairs, ray casts and sweeps all come from the broadphase.
    body.setActivationState(ISLAND_SLEEPING);
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    const bool deferred = bp.m_deferedcollide;
    bp.m_deferedcollide = true;  // no pair search while it is created: it is done below, without statics
    body.setBroadphaseHandle(bp.createProxy(low, high, body.getCollisionShape()->getShapeType(), &body,
                                            int(btBroadphaseProxy::StaticFilter),
                                            int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter),
                                            &s.dispatcher));
    bp.m_deferedcollide = deferred;
    auto* proxy = static_cast<btDbvtProxy*>(body.getBroadphaseHandle());
    if (!proxy || proxy->stage == kFixedStage) return;

    // The move the broadphase makes itself for bodies that have stayed still for a while.
    unlink(proxy, bp.m_stageRoots[proxy->stage]);
    link(proxy, bp.m_stageRoots[kFixedStage]);
    bp.m_sets[kDynamic].remove(proxy->leaf);
    const btDbvtVolume volume = treeVolume(*proxy);
    proxy->leaf = bp.m_sets[kFixed].insert(volume, proxy);
    proxy->stage = kFixedStage;
    bp.m_fixedleft = bp.m_sets[kFixed].m_leaves;  // lets the broadphase go on tidying the fixed set
    bp.m_needcleanup = true;

    // Bodies inserted in order (a row of posts) build a lopsided tree, slow to insert into and to
    // search; it is rebuilt balanced whenever it has doubled since the last time.
    if (bp.m_sets[kFixed].m_leaves >= 2 * s.fixedSetBalancedAt + 64) {
        bp.m_sets[kFixed].optimizeTopDown(kBottomUpBelow);
        s.fixedSetBalancedAt = bp.m_sets[kFixed].m_leaves;
    }

    PairWith pairs(bp, proxy);
    bp.m_sets[kDynamic].collideTV(bp.m_sets[kDynamic].m_root, volume, pairs);
}

void moveStaticBody(WorldState& s, BodySlot& slot) {
    btRigidBody& body = *slot.body;
    constexpr int kDynamic = btDbvtBroadphase::DYNAMIC_SET;
    constexpr int kFixed = btDbvtBroadphase::FIXED_SET;
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    low -= threshold;  // as the world grows the bounds of the bodies it moves itself
    high += threshold;
    auto* proxy = static_cast<btDbvtProxy*>(body.getBroadphaseHandle());
    if (!proxy) return;
    const btVector3& heldLow = proxy->m_aabbMin;
    const btVector3& heldHigh = proxy->m_aabbMax;
    if (low.x() >= heldLow.x() && low.y() >= heldLow.y() && low.z() >= heldLow.z() &&
        high.x() <= heldHigh.x() && high.y() <= heldHigh.y() && high.z() <= heldHigh.z())
        return;
    btVector3 grow = (high - low) * btScalar(0.25);
    for (int axis = 0; axis < 3; ++axis) grow[axis] = btClamped(grow[axis], btScalar(0.05), btScalar(1));
    slot.heldOrigin = body.getWorldTransform().getOrigin();
    slot.heldSlack = grow * btScalar(0.99);  // a little short, for the rounding of the bounds
    btDbvtBroadphase& bp = s.broadphase;
    if (proxy->stage != btDbvtBroadphase::STAGECOUNT) {  // not in the fixed set: the broadphase's own way
        bp.setAabb(proxy, low - grow, high + grow, &s.dispatcher);
        return;
    }
    // It stays in the fixed set, so it is never tested against the other static bodies; pairs with
    // moving bodies whose volumes no longer meet it end in the broadphase's own clean-up.
    proxy->m_aabbMin = low - grow;
    proxy->m_aabbMax = high + grow;
    btDbvtVolume volume = treeVolume(*proxy);
    bp.m_sets[kFixed].update(proxy->leaf, volume);
    bp.m_needcleanup = true;
    PairWith pairs(bp, proxy);
    bp.m_sets[kDynamic].collideTV(bp.m_sets[kDynamic].m_root, volume, pairs);
}

bool staticBoundsStillHeld(const BodySlot& slot) {
    if (!slot.isStatic() || slot.sensorOnly || slot.mirror || !slot.inWorld) return false;
    const btVector3 shift = slot.body->getWorldTransform().getOrigin() - slot.heldOrigin;
    for (int axis = 0; axis < 3; ++axis)
        if (!(btFabs(shift[axis]) <= slot.heldSlack[axis])) return false;  // a slack of -1: not known
    return true;
}

}  // namespace wg
