#pragma once
// Physics: the world service that ties colliders, rigid bodies and character movers of the scene to
// a PhysicsWorld. installPhysics provides it and runs its step in FramePhase::PhysicsStep:
//   1. objects moved through their transform (static and kinematic colliders, characters, and
//      teleported rigid bodies) are placed in the physics world; layer changes are taken over.
//      Only objects that told the physics they moved (TransformObserver) are looked at, so colliders
//      that nothing moves cost nothing a step;
//   2. one step of the fixed step time;
//   3. simulated rigid bodies write their pose back to their objects;
//   4. trigger enter, dwell (every step of an overlap, the entry's step included, after the enter)
//      and exit, then contact (the first step of a solid touch), delivered to the scripts on both
//      objects of each pair (World::forEachScript) and to the colliders' trigger listeners.
// Static colliders (no rigid body) meet neither each other nor triggers without a rigid body or a
// character on one side.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/script_kinds.h"
#include "engine/physics/physics_world.h"

namespace wg {

class CharacterMover;
class SceneObject;
class World;

class Physics : private TransformObserver {
  public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    PhysicsWorld& bodies() { return bodies_; }
    const PhysicsWorld& bodies() const { return bodies_; }

    // One fixed step (the frame phase calls it with the fixed step time).
    void step(float dt);

    using ColliderFilter = std::function<bool(const Collider&)>;
    std::optional<RayCastHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false,
                                      const ColliderFilter& accept = {}) const;

    // Kept while both colliders exist, across their deactivation and reactivation.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;

    // Fits colliders whose size is left at 0 (the render module can tell a mesh's extent);
    // without one, or when it has no answer, the unit cube of the object's scale.
    using BoundsProvider = std::function<std::optional<LocalBounds>(const SceneObject&)>;
    void setBoundsProvider(BoundsProvider provider) { boundsProvider_ = std::move(provider); }

    Collider* colliderOf(uint64_t key) const;
    BodyId fallbackBody(uint64_t key) const;  // a rigid body's own body when it has no collider
    size_t liveBodyCount() const { return entries_.size(); }

    // Engine side: colliders, rigid bodies and movers call these from their lifecycle.
    void attach(Collider& collider);
    void detach(Collider& collider);
    void rebuild(Collider& collider);
    void rigidBodyChanged(RigidBody& rigidBody);
    // A collider's trigger listeners changed: what its body hears is worked out again.
    void listenersChanged(Collider& collider);
    MoveResult moveCharacter(CharacterMover& mover, glm::vec3 displacement);

  private:
    struct Entry;
    using KeyPair = std::pair<uint64_t, uint64_t>;  // (trigger, other)
    struct KeyPairHash {
        size_t operator()(const KeyPair& p) const {
            return std::hash<uint64_t>()(p.first * 0x9e3779b97f4a7c15ull ^ p.second);
        }
    };

    bool createBodyFor(uint64_t key, Entry& entry);
    void destroyBodyOf(Entry& entry);
    void applyIgnoredPairs(Collider& collider);
    void watch(Entry& entry);
    void unwatch(Entry& entry);
    void trackSimulated(Entry& entry);
    void untrackSimulated(Entry& entry);
    void transformChanged(uint32_t watchSlot) override;
    void identityChanged(uint32_t watchSlot) override;
    // Who hears the pairs of an entry's body: its collider's listeners and its object's scripts.
    TriggerInterest interestOf(Entry& entry);
    uint64_t tagBitOf(const std::string& tag);
    void refreshInterest(Entry& entry);
    void trackListened(Entry& entry);
    void untrackListened(Entry& entry);
    void syncIntoWorld();
    void syncEntry(Entry& entry, std::vector<Collider*>& rescaled);
    void writeBack();
    void deliverEvents();
    void deliverTrigger(TriggerPhase phase, uint64_t triggerKey, uint64_t otherKey);
    bool dwellIsHeard(const Entry& trigger, const Entry& other) const;
    const Entry* entryOf(uint64_t key) const;
    void deliverContact(const ContactEvent& event);
    void removeFallback(RigidBody& rigidBody);
    void addFallback(RigidBody& rigidBody);
    BodyId bodyOf(const Collider& collider) const;
    // The object's extent for fitting, and its live rigid body: both answered without walking the
    // object's components for each collider, so that an object with many colliders goes live in
    // time linear in their number.
    std::optional<LocalBounds> boundsOf(const SceneObject& object);
    RigidBody* liveRigidBodyOf(const SceneObject& object) const;

    World& world_;
    PhysicsWorld bodies_;
    std::unordered_map<uint64_t, std::unique_ptr<Entry>> entries_;
    std::unordered_set<KeyPair, KeyPairHash> insideTriggers_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
    BoundsProvider boundsProvider_;
    // The bounds last given, kept while that object's component list is unchanged (its colliders go
    // live one after another); forgotten at every step.
    struct BoundsMemo {
        const SceneObject* object = nullptr;
        size_t componentCount = 0;
        const Component* lastComponent = nullptr;
        std::optional<LocalBounds> bounds;
    };
    BoundsMemo boundsMemo_;
    std::unordered_map<const SceneObject*, RigidBody*> liveRigidBodies_;  // kept by rigidBodyChanged
    uint64_t nextKey_ = 1;
    ScriptKinds scriptKinds_;  // which component classes are scripts, for event delivery
    std::vector<TriggerEvent> triggerScratch_;
    std::vector<ContactEvent> contactScratch_;

    // The objects that carry entries, each told apart by its slot (the observer cookie).
    struct Watched {
        SceneObject* object = nullptr;
        std::vector<Entry*> entries;
        bool queued = false;  // in moved_ already
    };
    std::vector<Watched> watched_;
    std::vector<uint32_t> freeWatches_;
    std::vector<uint32_t> moved_;  // slots whose object moved since the last step
    std::vector<uint32_t> movedScratch_;
    std::vector<Entry*> simulated_;  // entries of rigid bodies: their fields are checked every step
    std::vector<Entry*> listened_;   // entries whose colliders have listeners: their layers too
    // Each tag an entry's object has or a script hears gets a bit; beyond 63 tags they share one.
    std::unordered_map<std::string, uint64_t> tagBits_;
};

// Provides the Physics service and hooks its step into the frame.
Physics& installPhysics(World& world);

}  // namespace wg
