#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/detail/pair_tracker.h"
#include "engine/physics/physics_types.h"

namespace wg {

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
    int character = -1;  // index of the character slot this body moves for
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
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

    void removeFromWorld(BodySlot& slot);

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
};

}  // namespace wg
