#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/detail/pair_tracker.h"
#include "engine/physics/physics_types.h"

namespace wg {

// A body's place in one of the sensor phase's trees.
struct SensorProxy {
    std::unique_ptr<btBroadphaseProxy> proxy;
    btDbvtNode* leaf = nullptr;
    explicit operator bool() const { return proxy != nullptr; }
};

struct BodySlot {
    uint32_t generation = 0;
    bool alive = false;
    bool enabled = true;
    bool inWorld = false;
    bool trigger = false;
    bool useGravity = true;
    BodyKind kind = BodyKind::Static;
    uint8_t layer = 0;
    uint64_t userData = 0;
    TriggerInterest interest;
    glm::vec3 centre{0.0f};
    // The turn a static or kinematic body was last placed with (nothing else turns those) and its
    // centre turned by it: a move that keeps the turn only shifts the body's origin.
    glm::quat placedRotation{0.0f, 0.0f, 0.0f, 0.0f};  // none: the next placing takes the long way
    glm::vec3 placedCentre{0.0f};
    // A moved static body: the body's origin when the broadphase last placed it, and how far the
    // origin may go on each axis, turn unchanged, before its bounds leave what the broadphase holds
    // (negative: not known, look at the bounds).
    btVector3 heldOrigin{0, 0, 0};
    btVector3 heldSlack{-1, -1, -1};
    int character = -1;  // index of the character slot this body moves for
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    // A trigger that hears few partners lives in the sensor phase alone (sensorOnly); a solid body
    // that such a trigger may pair with has a second proxy there (mirror).
    bool sensorOnly = false;
    SensorProxy sensor;  // when sensorOnly: also the body's broadphase handle
    SensorProxy mirror;
    size_t mirrorSlot = SIZE_MAX;  // its place in WorldState::mirrored
    // The slots this body has an ignore check with (both sides hold it), so that destroying a body
    // clears its checks without visiting every body of the world.
    std::vector<uint32_t> ignoredPartners;

    bool isStatic() const { return kind == BodyKind::Static; }
    bool isDynamic() const { return kind == BodyKind::Dynamic; }
};

struct CharacterSlot {
    uint32_t generation = 0;
    bool alive = false;
    bool grounded = false;
    CharacterDesc desc;
    float cosSlopeLimit = 0.0f;
    BodyId body;
    std::unique_ptr<btCapsuleShape> sweepShape;
};

// Decides which body pairs the broadphase hands on to the narrow phase.
class BodyPairFilter : public btOverlapFilterCallback {
  public:
    explicit BodyPairFilter(const struct WorldState& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    const WorldState& state_;
};

struct WorldState {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BodyPairFilter filter{*this};

    // The sensor phase: triggers that hear only some layers or tags, and mirrors of the solid bodies
    // they may pair with. Kept apart so that the many bodies a big sensor overlaps but neither
    // hears nor is heard by are never even visited by the broadphase; its pairs go through the
    // same dispatcher, so their manifolds are gathered with all the others.
    // Its triggers are never tested against each other: each step only the tree of the triggers is
    // tested against the tree of the mirrors.
    struct SensorPhase {
        btDbvt sensors;
        btDbvt mirrors;
        btHashedOverlappingPairCache pairs;
        int nextId = 1;
    };
    SensorPhase sensorPhase;
    std::vector<uint32_t> mirrored;  // slots with a mirror
    // What the sensor phase's triggers are (their layers and tags) and what they hear, together.
    uint32_t sensorLayers = 0;
    uint64_t sensorTags = 0;
    uint32_t sensorHeardLayers = 0;
    uint64_t sensorHeardTags = 0;

    std::vector<BodySlot> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<CharacterSlot> characters;
    std::vector<uint32_t> freeCharacters;
    std::array<uint32_t, kLayerCount> layerMatrix{};
    int fixedSetBalancedAt = 0;  // bodies in the broadphase's fixed set when it was last rebuilt

    PairTracker triggerPairs;
    PairTracker contactPairs;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<ContactEvent> contactEvents;
    MoveResult moveResult;

    WorldState();
    ~WorldState();

    void addToWorld(BodySlot& slot);
    void removeFromWorld(BodySlot& slot);
    // Takes a changed layer, interest or ignore check over: the body's pairs are sought afresh.
    void refreshPairs(BodySlot& slot);
    // The body's transform changed: its bounds follow, in both phases.
    void boundsChanged(BodySlot& slot);
    // Before each step: mirrors of simulated bodies follow them, then the sensor pairs are tested.
    void collideSensors();

    BodySlot* find(BodyId id);
    const BodySlot* find(BodyId id) const;
    CharacterSlot* find(CharacterId id);
    const CharacterSlot* find(CharacterId id) const;

    BodyId idOf(const btCollisionObject* object) const;
    const BodySlot& slotOf(const btCollisionObject* object) const {
        return bodies[static_cast<size_t>(object->getUserIndex())];
    }

    bool layersCollide(uint8_t a, uint8_t b) const { return (layerMatrix[a] >> b) & 1u; }
    // Whether two enabled bodies may touch or overlap at all (layers, kinds, triggers, ignored pairs).
    bool mayInteract(const btCollisionObject* a, const btCollisionObject* b) const;

  private:
    bool belongsToSensorPhase(const BodySlot& slot) const;
    bool needsMirror(const BodySlot& slot) const;
    void updateMirror(BodySlot& slot, bool renew = false);
    void dropMirror(BodySlot& slot);
    SensorProxy insertSensorProxy(btDbvt& tree, btCollisionObject& body, int group);
    void removeSensorProxy(btDbvt& tree, SensorProxy& proxy);
    void moveSensorProxy(btDbvt& tree, SensorProxy& proxy, const btCollisionObject& body);
    const SensorProxy& sensorProxyOf(const btBroadphaseProxy* proxy) const;
};

}  // namespace wg
