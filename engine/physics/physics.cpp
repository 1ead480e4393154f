/*
 * Keeps a PhysicsWorld in step with the scene. A collider, or a live rigid body without one, gets
 * an Entry under a fresh key, and that key travels as the body's user data so that hits and events
 * lead back to the collider. A step pushes scene changes in, simulates, copies dynamic poses back
 * and then calls scripts. Moves arrive through transform observers that queue watch slots, while
 * rigid body settings and listener layers are polled from short lists. Scripts may remove
 * colliders while they react, so delivery works with keys or Refs and looks again before it calls.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/mesh_bounds.h"
#include "engine/physics/rigid_body.h"

namespace wg {

namespace {

constexpr float kFallbackRadius = 0.05f;
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// The clamp keeps the layer fit as a shift count and as an index into the layer matrix: an object
// on layer -3 counts as layer 0, one past the end as the last layer.
uint8_t layerOf(const SceneObject& object) {
    return static_cast<uint8_t>(std::clamp(object.layer(), 0, kLayerCount - 1));
}

// Dropping the sign means that mirroring an object, say from scale 2 to -2, does not count as a
// new scale in syncEntry and causes no rebuild.
glm::vec3 absScale(const SceneObject& object) {
    return glm::abs(object.lossyScale());
}

// World::forEachScript without a heap list for the common object of a few scripts: the scripts
// active when the call starts, each called if it is still alive and active.
// With a hook named, only the scripts that have it are called: the others' are the empty
// defaults. Without one (kEveryScript), every script is.
constexpr uint32_t kEveryScript = 0;
template <class F>
void forEachScriptOf(SceneObject& object, ScriptKinds& kinds, uint32_t hook, F&& call) {
    // The scripts are gathered before the first call because a call may add or remove components
    // under the walk. Eight fit on the stack; of ten, the last two go to `rest`, and the calls
    // still follow component order.
    constexpr size_t kInline = 8;
    ScriptComponent* first[kInline];
    size_t count = 0;
    std::vector<ScriptComponent*> rest;
    for (auto& c : object.components())
        if (auto* s = kinds.asScript(*c);
            s && (hook == kEveryScript || (s->hooks() & hook)) && s->isActiveAndEnabled()) {
            if (count < kInline)
                first[count++] = s;
            else
                rest.push_back(s);
        }
    for (size_t i = 0; i < count; ++i)
        if (first[i]->alive() && first[i]->isActiveAndEnabled()) call(*first[i]);
    for (ScriptComponent* s : rest)
        if (s->alive() && s->isActiveAndEnabled()) call(*s);
}

// A script that names the tag it reacts to is not called for colliders of other tags.
bool hearsPartner(const ScriptComponent& script, const Collider& partner) {
    // The tag bits in TriggerInterest merge the tags of all scripts of an object, and late tags
    // share one bit, so a pair can get through that this script did not ask for. The real tag is
    // compared here.
    const std::string_view tag = script.triggerTag();
    return tag.empty() || partner.object().compareTag(tag);
}

}  // namespace

// One body or character, with the scene state it was last brought in line with. watched_,
// simulated_ and listened_ keep raw pointers to entries, so an entry stays at one address behind
// its unique_ptr and must leave those lists before it is destroyed.
struct Physics::Entry {
    Collider* collider = nullptr;    // null: the fallback body of a rigid body without colliders
    RigidBody* rigidBody = nullptr;  // set when this entry is a rigid body's simulated body
    SceneObject* object = nullptr;
    BodyId body;
    CharacterId character;
    // attach and rigidBodyChanged choose Static or Kinematic for a collider that does not carry
    // the rigid body; for the one that does, createBodyFor overwrites this from the rigid body's
    // settings.
    BodyKind kind = BodyKind::Static;
    // What the physics world last saw of the object, to tell script moves.
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    uint8_t layer = 0;
    bool useGravity = true;
    // A difference in kinematic or mass makes syncIntoWorld build a new body, while useGravity is
    // switched on the existing one.
    bool kinematic = false;
    float mass = 1.0f;
    // Where the entry is listed: its object's watch slot and its place among the simulated entries.
    TriggerInterest interest;
    uint32_t listenerLayers = 0;  // the collider's listeners' part of `interest`
    bool dwellScripts = false;    // a script of the object has its own onTriggerDwell
    uint32_t watchSlot = kUnwatched;
    size_t simulatedSlot = kUntracked;
    size_t listenedSlot = kUntracked;
    static constexpr uint32_t kUnwatched = UINT32_MAX;
    static constexpr size_t kUntracked = SIZE_MAX;
};

Physics::Physics(World& world) : world_(world) {
    bodies_.setGravity(kGravity);
}

Physics::~Physics() {
    // An object may outlive the physics and would keep a dangling observer. Slots that were given
    // back have a null object.
    for (Watched& w : watched_)
        if (w.object) w.object->setTransformObserver(nullptr);
}

Physics& installPhysics(World& world) {
    Physics& physics = world.provide(std::make_shared<Physics>(world));
    physics.setBoundsProvider(meshRendererBounds);
    // The handler asks for the service at each step instead of capturing `physics`, so a world
    // that no longer provides it just skips the step.
    world.addPhaseHandler(FramePhase::PhysicsStep, [&world] {
        if (Physics* p = world.service<Physics>()) p->step(world.time().fixedDeltaTime());
    });
    return physics;
}

// Null for a key that is gone and also for a fallback body, which has an entry but no collider.
Collider* Physics::colliderOf(uint64_t key) const {
    const Entry* e = entryOf(key);
    return e ? e->collider : nullptr;
}

const Physics::Entry* Physics::entryOf(uint64_t key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

// The reverse of colliderOf: a key that belongs to a collider gives a null id here.
BodyId Physics::fallbackBody(uint64_t key) const {
    auto it = entries_.find(key);
    return it == entries_.end() || it->second->collider ? BodyId{} : it->second->body;
}

// A character's entry leaves `body` null, since its body is reached through the character.
BodyId Physics::bodyOf(const Collider& collider) const {
    auto it = entries_.find(collider.key());
    if (it == entries_.end()) return {};
    const Entry& e = *it->second;
    return e.character.isNull() ? e.body : bodies_.characterBody(e.character);
}

// Registers a collider; a second call does nothing. The first ordinary collider of an object with
// a live rigid body carries the simulation and replaces the fallback sphere, and later ones follow
// it as kinematic bodies. A CharacterMover never takes the rigid body. Without a live rigid body
// the collider is static.
void Physics::attach(Collider& collider) {
    if (collider.registered()) return;
    SceneObject& object = collider.object();
    // Comes before createBodyFor, which asks the collider for its shape.
    collider.fitTo(boundsOf(object).value_or(LocalBounds{}));

    auto entry = std::make_unique<Entry>();
    entry->collider = &collider;
    entry->object = &object;
    const uint64_t key = nextKey_++;
    if (!dynamic_cast<CharacterMover*>(&collider)) {
        if (RigidBody* rb = liveRigidBodyOf(object)) {
            auto primary = entries_.find(rb->primaryKey);
            if (primary == entries_.end() || primary->second->collider == nullptr) {
                // Taken before the fallback body is destroyed and handed to the new one below, so
                // an object falling at 5 units a second keeps that speed when it gains a collider.
                glm::vec3 carried = rb->velocity();
                removeFallback(*rb);
                entry->rigidBody = rb;
                rb->primaryKey = key;
                if (!createBodyFor(key, *entry)) {
                    rb->primaryKey = 0;
                    return;
                }
                entries_.emplace(key, std::move(entry));
                bodies_.setLinearVelocity(collider.body(), carried);
                // Needs the entry in entries_ already, because bodyOf looks the collider up there.
                applyIgnoredPairs(collider);
                return;
            }
            entry->kind = BodyKind::Kinematic;  // follows the simulated collider of its object
        }
    }
    if (!createBodyFor(key, *entry)) return;
    entries_.emplace(key, std::move(entry));
    applyIgnoredPairs(collider);
}

// Colliders attached one after another to the same object share one provider call. The memo
// answers while the object, its component count and its last component stay the same; step()
// clears it, so other changes count from the next step on.
std::optional<LocalBounds> Physics::boundsOf(const SceneObject& object) {
    if (!boundsProvider_) return std::nullopt;
    const auto& components = object.components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    BoundsMemo& m = boundsMemo_;
    if (m.object != &object || m.componentCount != components.size() || m.lastComponent != last)
        m = BoundsMemo{&object, components.size(), last, boundsProvider_(object)};
    return m.bounds;
}

RigidBody* Physics::liveRigidBodyOf(const SceneObject& object) const {
    auto it = liveRigidBodies_.find(&object);
    return it == liveRigidBodies_.end() ? nullptr : it->second;
}

// Creates the body or character for an entry from its object's current state; false (with a log
// line naming the object) when the collider's description is refused.
bool Physics::createBodyFor(uint64_t key, Entry& e) {
    SceneObject& object = *e.object;
    // Recording the pose, scale and layer the body is made with keeps the next syncEntry from
    // taking them for changes.
    e.position = object.position();
    e.rotation = object.rotation();
    e.scale = absScale(object);
    e.layer = layerOf(object);
    std::string problem;
    if (auto* mover = dynamic_cast<CharacterMover*>(e.collider)) {
        CharacterDesc desc;
        desc.radius = mover->radius;
        desc.height = mover->height;
        desc.slopeLimitDegrees = mover->slopeLimit;
        desc.stepOffset = mover->stepOffset;
        desc.skinWidth = mover->skinWidth;
        desc.layer = e.layer;
        // The capsule sits at the mover's centre turned with the object, and moveCharacter
        // subtracts the same offset on the way back. With center (0, 1, 0) and no turn, an object
        // at (3, 0, 0) puts it at (3, 1, 0).
        desc.position = e.position + e.rotation * mover->center;
        desc.userData = key;
        // interestOf also refreshes listenerLayers and dwellScripts in the entry, so it runs even
        // when a body is made again under an old key.
        e.interest = desc.interest = interestOf(e);
        problem = PhysicsWorld::describeProblem(desc);
        if (problem.empty()) {
            e.character = bodies_.createCharacter(desc);
            mover->setCharacter(e.character);
            mover->setRegistration(key, bodies_.characterBody(e.character));
            watch(e);
            trackSimulated(e);
            trackListened(e);
            return true;
        }
    } else {
        BodyDesc desc;
        if (e.collider) {
            desc.shape = e.collider->shapeAt(e.scale);
            desc.isTrigger = e.collider->isTrigger;
        } else {
            desc.shape = ShapeDesc::sphere(kFallbackRadius);
        }
        if (e.rigidBody) {
            e.kind = e.rigidBody->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
            e.mass = e.rigidBody->mass;
            e.useGravity = e.rigidBody->useGravity;
            e.kinematic = e.rigidBody->isKinematic;
        }
        desc.kind = e.kind;
        desc.mass = e.mass;
        desc.useGravity = e.useGravity;
        desc.layer = e.layer;
        desc.position = e.position;
        desc.rotation = e.rotation;
        desc.userData = key;
        e.interest = desc.interest = interestOf(e);
        problem = PhysicsWorld::describeProblem(desc);
        if (problem.empty()) {
            e.body = bodies_.createBody(desc);
            if (e.collider) e.collider->setRegistration(key, e.body);
            // An entry that is already listed is not listed twice, so rebuild can come through
            // here with the same entry. The two track calls also take it off a list it no longer
            // belongs to.
            watch(e);
            trackSimulated(e);
            trackListened(e);
            return true;
        }
    }
    std::string what = e.collider ? e.collider->typeName() : std::string("RigidBody");
    world_.log().error(object.path() + ": " + what + " left out of the physics: " + problem);
    return false;
}

// Leaves the entry, its key and its places in the lists alone, which is what lets rebuild put a
// new body under the same key. Callers that drop the entry take it off the lists themselves.
void Physics::destroyBodyOf(Entry& e) {
    if (!e.character.isNull()) {
        bodies_.destroyCharacter(e.character);
        if (auto* mover = dynamic_cast<CharacterMover*>(e.collider)) mover->setCharacter({});
        e.character = {};
    } else {
        bodies_.destroyBody(e.body);
        e.body = {};
    }
}

// Takes a collider out of the physics and ends its overlaps. The entry and the body go first and
// the scripts are told last, so by then the scripts can no longer reach the old body through its
// key.
void Physics::detach(Collider& collider) {
    auto it = entries_.find(collider.key());
    if (it == entries_.end()) return;
    const uint64_t key = it->first;
    std::unique_ptr<Entry> entry = std::move(it->second);
    entries_.erase(it);
    unwatch(*entry);
    untrackSimulated(*entry);
    untrackListened(*entry);
    destroyBodyOf(*entry);
    collider.setRegistration(0, {});
    // A rigid body without a primary key is free to be taken over by another collider or a
    // fallback.
    if (entry->rigidBody && entry->rigidBody->primaryKey == key) entry->rigidBody->primaryKey = 0;

    std::vector<KeyPair> ended;
    // The pairs are collected and erased before anyone is told, because a reaction may itself
    // change insideTriggers_.
    for (auto pair = insideTriggers_.begin(); pair != insideTriggers_.end();) {
        if (pair->first == key || pair->second == key) {
            ended.push_back(*pair);
            pair = insideTriggers_.erase(pair);
        } else {
            ++pair;
        }
    }
    std::sort(ended.begin(), ended.end());  // the exits go out in the order of the colliders' keys
    // The exits go out now, while this collider still exists; its own object's scripts hear them
    // only if they are still active.
    for (const KeyPair& pair : ended) {
        // This collider's key has already left entries_, so colliderOf would answer null for it;
        // the reference at hand is used instead.
        Collider* trigger = pair.first == key ? &collider : colliderOf(pair.first);
        Collider* other = pair.second == key ? &collider : colliderOf(pair.second);
        if (!trigger || !other) continue;
        // Either collider may be destroyed by a listener or script called below; the Refs are
        // tested again before each further call.
        Ref<Collider> triggerRef(trigger), otherRef(other);
        trigger->notifyTriggerListeners(TriggerPhase::Exit, *other);
        if (otherRef && triggerRef) other->notifyTriggerListeners(TriggerPhase::Exit, *trigger);
        if (otherRef && triggerRef)
            World::forEachScript(trigger->object(), [&](ScriptComponent& s) {
                if (otherRef && hearsPartner(s, *other)) s.onTriggerExit(*other);
            });
        if (otherRef && triggerRef)
            World::forEachScript(other->object(), [&](ScriptComponent& s) {
                if (triggerRef && hearsPartner(s, *trigger)) s.onTriggerExit(*trigger);
            });
    }
}

// A new body under the same key: overlaps that go on are neither exited nor entered again.
void Physics::rebuild(Collider& collider) {
    auto it = entries_.find(collider.key());
    if (it == entries_.end()) return;
    Entry& e = *it->second;
    destroyBodyOf(e);
    if (!createBodyFor(it->first, e)) {
        // The new description was refused and the old body is gone, so the collider leaves the
        // physics altogether and its running overlaps get their exits.
        detach(collider);
        return;
    }
    // The ignore checks went with the old body, so they are set again from the remembered pairs.
    applyIgnoredPairs(collider);
}

// Gives a live rigid body without a usable collider a small sphere to be simulated by. As its
// entry has no collider, rayCast refuses it and deliverEvents drops its trigger pairs.
void Physics::addFallback(RigidBody& rb) {
    auto entry = std::make_unique<Entry>();
    entry->rigidBody = &rb;
    entry->object = &rb.object();
    const uint64_t key = nextKey_++;
    if (!createBodyFor(key, *entry)) return;
    rb.primaryKey = key;
    entries_.emplace(key, std::move(entry));
}

// Does nothing when the primary key names a real collider or no entry, so callers need not check
// first.
void Physics::removeFallback(RigidBody& rb) {
    auto it = entries_.find(rb.primaryKey);
    if (it == entries_.end() || it->second->collider) return;
    unwatch(*it->second);
    untrackSimulated(*it->second);
    untrackListened(*it->second);
    destroyBodyOf(*it->second);
    entries_.erase(it);
    rb.primaryKey = 0;
}

// Deals the roles out afresh after the rigid body was switched on or off or its mass or kinematic
// flag changed. The first registered collider that is not a mover carries it and the others turn
// kinematic; when it is not live, all of them turn static.
void Physics::rigidBodyChanged(RigidBody& rb) {
    removeFallback(rb);
    auto primary = entries_.find(rb.primaryKey);
    if (primary != entries_.end()) primary->second->rigidBody = nullptr;
    rb.primaryKey = 0;
    const bool live = rb.isActiveAndEnabled();
    // try_emplace keeps the rigid body already listed for the object, and the erase leaves an
    // entry alone that belongs to another one.
    if (live)
        liveRigidBodies_.try_emplace(&rb.object(), &rb);
    else if (auto it = liveRigidBodies_.find(&rb.object()); it != liveRigidBodies_.end() && it->second == &rb)
        liveRigidBodies_.erase(it);
    for (Collider* collider : rb.object().getAll<Collider>()) {
        if (!collider->registered() || dynamic_cast<CharacterMover*>(collider)) continue;
        Entry& e = *entries_.at(collider->key());
        e.rigidBody = nullptr;
        e.kind = BodyKind::Static;
        // Asked again for each collider: if the rebuild of the chosen one is refused, detach
        // clears primaryKey and the next collider takes the role, or the fallback does after the
        // loop.
        if (live && rb.primaryKey == 0) {
            e.rigidBody = &rb;
            rb.primaryKey = collider->key();
        } else if (live) {
            e.kind = BodyKind::Kinematic;
        }
        // createBodyFor reads the role just set, and its trackSimulated call moves the entry into
        // or out of simulated_ to match.
        rebuild(*collider);
    }
    if (live && rb.primaryKey == 0) addFallback(rb);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // The order of the two does not matter. Removing the old record before adding one keeps a
    // single record for a pair, and pairs with a destroyed collider are swept out on the way.
    std::erase_if(ignored_, [&](const auto& pair) {
        return !pair.first || !pair.second || (pair.first == &a && pair.second == &b) ||
               (pair.first == &b && pair.second == &a);
    });
    // Remembered even when one of the two has no body yet; applyIgnoredPairs sets the check once
    // it gets one.
    if (ignore) ignored_.emplace_back(&a, &b);
    const BodyId ba = bodyOf(a), bb = bodyOf(b);
    if (!ba.isNull() && !bb.isNull()) bodies_.ignoreCollision(ba, bb, ignore);
}

bool Physics::isCollisionIgnored(const Collider& a, const Collider& b) const {
    return std::any_of(ignored_.begin(), ignored_.end(), [&](const auto& pair) {
        return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
    });
}

void Physics::applyIgnoredPairs(Collider& collider) {
    for (auto& [a, b] : ignored_) {
        if (!a || !b) continue;
        Collider* partner = a == &collider ? b.get() : b == &collider ? a.get() : nullptr;
        if (!partner) continue;
        // A partner without a body is passed over now, and the pair is applied when that partner
        // is attached.
        const BodyId mine = bodyOf(collider), theirs = bodyOf(*partner);
        if (!mine.isNull() && !theirs.isNull()) bodies_.ignoreCollision(mine, theirs, true);
    }
}

std::optional<RayCastHit> Physics::rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           uint32_t layerMask, bool includeTriggers,
                                           const ColliderFilter& accept) const {
    // A fallback body has no collider to report, so it is refused along with the colliders
    // `accept` turns down.
    auto filter = [&](uint64_t key) {
        Collider* c = colliderOf(key);
        return c && (!accept || accept(*c));
    };
    auto hit = bodies_.rayCast(origin, direction, maxDistance, layerMask, includeTriggers, filter);
    if (!hit) return std::nullopt;
    return RayCastHit{colliderOf(hit->userData), hit->point, hit->normal, hit->distance};
}

MoveResult Physics::moveCharacter(CharacterMover& mover, glm::vec3 displacement) {
    auto it = entries_.find(mover.key());
    if (it == entries_.end() || it->second->character.isNull()) return {};
    Entry& e = *it->second;
    SceneObject& object = *e.object;
    const CharacterId id = e.character;
    const glm::vec3 position = object.position();
    const glm::quat rotation = object.rotation();
    // A script may have placed or turned the object since the last sync. The capsule is brought
    // there first, or the sweep would start from the old place.
    if (position != e.position || rotation != e.rotation)
        bodies_.setCharacterPosition(id, position + rotation * mover.center);
    // Slope limit and step offset are compared at each move and so take effect without a rebuild;
    // radius, height and skin width are read when the character is created.
    const CharacterDesc& applied = bodies_.characterDesc(id);
    if (applied.slopeLimitDegrees != mover.slopeLimit) bodies_.setSlopeLimit(id, mover.slopeLimit);
    if (applied.stepOffset != mover.stepOffset) bodies_.setStepOffset(id, mover.stepOffset);

    // A local result, so it stays intact if an onMoverHit below moves another character.
    MoveResult result = bodies_.move(id, displacement);
    object.setPosition(bodies_.characterPosition(id) - rotation * mover.center);
    // Stored as the object reports it, because that is what syncEntry compares with; otherwise
    // this move could look like a script's at the next step.
    e.position = object.position();
    e.rotation = rotation;
    mover.recordMove(result, world_.time().deltaTime());

    // A script told of one hit may destroy the mover, and the remaining hits are then dropped.
    Ref<CharacterMover> guard(&mover);
    for (const BodyHit& bodyHit : result.hits) {
        Collider* other = colliderOf(bodyHit.userData);
        if (!other || !guard) continue;
        MoverHit hit{other, bodyHit.normal, bodyHit.point, bodyHit.moveDirection, bodyHit.moveLength};
        Ref<Collider> otherRef(other);
        World::forEachScript(object, [&](ScriptComponent& s) {
            if (otherRef) s.onMoverHit(hit);
        });
    }
    return result;
}

// Syncing first lets script moves count in this step, and writing back before the events lets
// scripts see their objects where the step left them.
void Physics::step(float dt) {
    boundsMemo_ = {};
    syncIntoWorld();
    bodies_.step(dt);
    writeBack();
    deliverEvents();
}

// The entries of one object share a single watch slot. When this Physics already observes the
// object, the cookie stored with the observer tells which slot that is.
void Physics::watch(Entry& e) {
    if (e.watchSlot != Entry::kUnwatched) return;
    SceneObject& object = *e.object;
    uint32_t slot;
    if (object.transformObserver() == this) {
        slot = object.transformObserverCookie();
    } else {
        if (freeWatches_.empty()) {
            slot = static_cast<uint32_t>(watched_.size());
            watched_.emplace_back();
        } else {
            slot = freeWatches_.back();
            freeWatches_.pop_back();
        }
        watched_[slot].object = &object;
        object.setTransformObserver(this, slot);
    }
    watched_[slot].entries.push_back(&e);
    e.watchSlot = slot;
}

void Physics::unwatch(Entry& e) {
    if (e.watchSlot == Entry::kUnwatched) return;
    Watched& w = watched_[e.watchSlot];
    std::erase(w.entries, &e);
    // The observer stays until the last entry of the object has gone.
    if (w.entries.empty()) {
        w.object->setTransformObserver(nullptr);
        w.object = nullptr;
        freeWatches_.push_back(e.watchSlot);  // a queued slot is skipped, or serves its next object
    }
    e.watchSlot = Entry::kUnwatched;
}

void Physics::trackSimulated(Entry& e) {
    if (!e.rigidBody) {
        untrackSimulated(e);
    } else if (e.simulatedSlot == Entry::kUntracked) {
        e.simulatedSlot = simulated_.size();
        simulated_.push_back(&e);
    }
}

// Fills the gap with the last entry: taking A out of A, B, C leaves C, B, and C learns its new
// place 0. If the entry is itself the last, it is written onto itself, so it is marked untracked
// only at the end.
void Physics::untrackSimulated(Entry& e) {
    if (e.simulatedSlot == Entry::kUntracked) return;
    Entry* last = simulated_.back();
    simulated_[e.simulatedSlot] = last;
    last->simulatedSlot = e.simulatedSlot;
    simulated_.pop_back();
    e.simulatedSlot = Entry::kUntracked;
}

// Only colliders with listeners are listed, which keeps the polling in syncIntoWorld short.
void Physics::trackListened(Entry& e) {
    if (!e.collider || !e.collider->hasTriggerListeners()) {
        untrackListened(e);
    } else if (e.listenedSlot == Entry::kUntracked) {
        e.listenedSlot = listened_.size();
        listened_.push_back(&e);
    }
}

// Removes in the same way as untrackSimulated, so the order of listened_ is not kept.
void Physics::untrackListened(Entry& e) {
    if (e.listenedSlot == Entry::kUntracked) return;
    Entry* last = listened_.back();
    listened_[e.listenedSlot] = last;
    last->listenedSlot = e.listenedSlot;
    listened_.pop_back();
    e.listenedSlot = Entry::kUntracked;
}

// The first 63 different tags get bits 0 to 62 and later ones share bit 63. Sharing can let an
// unwanted pair through but loses none, as hearsPartner compares the real tag. A tag keeps its bit
// for good.
uint64_t Physics::tagBitOf(const std::string& tag) {
    constexpr uint64_t kShared = 1ull << 63;
    auto it = tagBits_.find(tag);
    if (it != tagBits_.end()) return it->second;
    const uint64_t bit = tagBits_.size() < 63 ? 1ull << tagBits_.size() : kShared;
    tagBits_.emplace(tag, bit);
    return bit;
}

// A script hears the pairs of every collider of its object; one with no tag of its own hears all.
// Scripts are counted whether enabled or not: being switched on does not tell the physics.
TriggerInterest Physics::interestOf(Entry& e) {
    TriggerInterest interest;
    interest.tagBit = tagBitOf(e.object->tag());
    e.listenerLayers = e.collider ? e.collider->listenedLayers() : 0;
    e.dwellScripts = false;
    // Listeners add layers and tagged scripts add tags. Two scripts whose tags have bits 2 and 5
    // give tags 4 + 32 = 36.
    interest.layers = e.listenerLayers;
    interest.tags = 0;
    for (const auto& c : e.object->components()) {
        auto* script = dynamic_cast<const ScriptComponent*>(c.get());
        // A script without trigger hooks adds nothing, so pairs that nobody hears can be filtered
        // out before they are tracked.
        if (!script || !(script->hooks() & HookTriggers)) continue;
        if (script->hooks() & HookTriggerDwell) e.dwellScripts = true;
        const std::string_view tag = script->triggerTag();
        if (tag.empty()) {
            // Hearing all layers also keeps a trigger out of the sensor phase, which takes
            // triggers that hear only some.
            interest.layers = kAllLayers;
            interest.tags = ~0ull;
        } else {
            interest.tags |= tagBitOf(std::string(tag));
        }
    }
    return interest;
}

void Physics::refreshInterest(Entry& e) {
    // Comes before the early return because a new listener need not change the merged interest: an
    // untagged script may already hear everything, yet the collider must be listed for polling.
    trackListened(e);
    const TriggerInterest interest = interestOf(e);
    if (interest == e.interest) return;
    e.interest = interest;
    bodies_.setTriggerInterest(e.character.isNull() ? e.body : bodies_.characterBody(e.character), interest);
}

void Physics::listenersChanged(Collider& collider) {
    auto it = entries_.find(collider.key());
    if (it != entries_.end()) refreshInterest(*it->second);
}

void Physics::identityChanged(uint32_t slot) {
    Watched& w = watched_[slot];
    // A slot that was given back has no object until it is used again.
    if (!w.object) return;
    for (Entry* e : w.entries) refreshInterest(*e);
}

// Only notes the slot; the body is moved in syncIntoWorld. The flag puts a slot in the queue once,
// however often its object moves before the next step.
void Physics::transformChanged(uint32_t slot) {
    Watched& w = watched_[slot];
    if (w.queued) return;
    w.queued = true;
    moved_.push_back(slot);
}

void Physics::syncIntoWorld() {
    // Rebuilding can change the very lists walked below, so the candidates are collected here and
    // dealt with after the loops.
    std::vector<Collider*> rescaled;
    std::vector<RigidBody*> reshaped;
    // A move reported while the queue is worked through lands in the emptied moved_ and waits for
    // the next step.
    movedScratch_.swap(moved_);
    for (uint32_t slot : movedScratch_) {
        Watched& w = watched_[slot];
        w.queued = false;
        if (w.object)
            for (Entry* e : w.entries) syncEntry(*e, rescaled);
    }
    movedScratch_.clear();
    // Listeners read their layers when asked (a turret's targets may change): seen each step.
    for (size_t i = 0; i < listened_.size();) {
        Entry& e = *listened_[i];
        if (e.collider->listenedLayers() != e.listenerLayers) refreshInterest(e);
        // When the entry leaves, untrackListened puts the last entry in its place, so the same
        // index is looked at again.
        if (i < listened_.size() && listened_[i] == &e) ++i;  // else it left the list
    }
    for (size_t i = 0; i < simulated_.size(); ++i) {
        Entry& e = *simulated_[i];
        RigidBody* rb = e.rigidBody;
        if (!rb) continue;
        if (rb->isKinematic != e.kinematic || rb->mass != e.mass) {
            reshaped.push_back(rb);
        } else if (rb->useGravity != e.useGravity) {
            bodies_.setGravityEnabled(e.body, rb->useGravity);
            e.useGravity = rb->useGravity;
        }
    }
    for (Collider* c : rescaled) rebuild(*c);
    for (RigidBody* rb : reshaped) rigidBodyChanged(*rb);
}

// Places one entry's body where its object now is; a changed scale rebuilds it afterwards.
void Physics::syncEntry(Entry& e, std::vector<Collider*>& rescaled) {
    SceneObject& object = *e.object;
    const glm::vec3 position = object.position();
    const glm::quat rotation = object.rotation();
    // An exact comparison works because writeBack and moveCharacter store the pose as read back
    // from the object, so their own writes show no difference here.
    if (position != e.position || rotation != e.rotation) {
        if (!e.character.isNull()) {
            const glm::vec3 centre = e.collider ? e.collider->center : glm::vec3(0.0f);
            bodies_.setCharacterPosition(e.character, position + rotation * centre);
        } else {
            bodies_.setPose(e.body, position, rotation);
        }
        e.position = position;
        e.rotation = rotation;
    }
    const uint8_t layer = layerOf(object);
    if (layer != e.layer) {
        bodies_.setLayer(e.character.isNull() ? e.body : bodies_.characterBody(e.character), layer);
        e.layer = layer;
    }
    // A character's description takes no scale, so only ordinary colliders are rebuilt. Going from
    // scale (1, 1, 1) to (2, 1, 1) is enough, and createBodyFor then records the new scale.
    if (e.collider && e.character.isNull() && glm::any(glm::notEqual(absScale(object), e.scale)))
        rescaled.push_back(e.collider);
}

void Physics::writeBack() {
    for (Entry* entry : simulated_) {
        Entry& e = *entry;
        // A kinematic body is led by its object, so there is nothing to copy back.
        if (e.kind != BodyKind::Dynamic || e.body.isNull()) continue;
        const Pose pose = bodies_.pose(e.body);
        e.object->setPosition(pose.position);
        e.object->setRotation(pose.rotation);
        // The next sync finds this entry unchanged, while kinematic colliders of the same object
        // still hold the old pose and are moved after it.
        e.position = e.object->position();
        e.rotation = e.object->rotation();
    }
}

void Physics::deliverEvents() {
    // Copies: scripts may move characters or change bodies while they react.
    auto triggers = bodies_.triggerEvents();
    triggerScratch_.assign(triggers.begin(), triggers.end());
    auto contacts = bodies_.contactEvents();
    contactScratch_.assign(contacts.begin(), contacts.end());
    // The events sit in locals while scripts run, so nothing a script calls can alter the lists
    // being walked; the members only lend their buffers.
    std::vector<TriggerEvent> triggerEvents;
    std::vector<ContactEvent> contactEvents;
    triggerEvents.swap(triggerScratch_);
    contactEvents.swap(contactScratch_);

    // A rebuilt body reports the end of its old overlap and the start of the new one in the same
    // step; by key it is one overlap that goes on. An exit between the colliders' present bodies
    // is a real one; only an exit of a replaced body needs the step's overlaps, gathered then.
    std::unordered_set<KeyPair, KeyPairHash> current;
    bool currentGathered = false;
    auto goesOn = [&](const TriggerEvent& exit, const KeyPair& pair, const Collider& trigger,
                      const Collider& other) {
        // Say key 3 had body 7 and was rebuilt as body 12: the exit names 7 but bodyOf gives 12,
        // so the overlap goes on if the pair of keys is among this step's Stay events.
        if (exit.trigger == bodyOf(trigger) && exit.other == bodyOf(other)) return false;
        if (!currentGathered) {
            for (const TriggerEvent& event : triggerEvents)
                if (event.phase == TriggerPhase::Stay)
                    current.emplace(event.triggerUserData, event.otherUserData);
            currentGathered = true;
        }
        return current.count(pair) != 0;
    };

    for (const TriggerEvent& event : triggerEvents) {
        const KeyPair pair{event.triggerUserData, event.otherUserData};
        const Entry* triggerEntry = entryOf(pair.first);
        const Entry* otherEntry = triggerEntry ? entryOf(pair.second) : nullptr;
        // An earlier reaction in this loop may have detached a collider, and detach has sent its
        // exits itself. Fallback bodies drop out here too.
        if (!otherEntry || !triggerEntry->collider || !otherEntry->collider) continue;
        Collider* trigger = triggerEntry->collider;
        Collider* other = otherEntry->collider;
        switch (event.phase) {
            case TriggerPhase::Enter:
                // insideTriggers_ holds the overlaps that were entered and not yet exited. The
                // Enter of a rebuilt body finds its pair already there and is not delivered again.
                if (insideTriggers_.insert(pair).second)
                    deliverTrigger(TriggerPhase::Enter, pair.first, pair.second);
                break;
            case TriggerPhase::Stay:
                // A dwell nobody hears is not delivered: that is most pairs of a busy level.
                if (dwellIsHeard(*triggerEntry, *otherEntry) && insideTriggers_.count(pair))
                    deliverTrigger(TriggerPhase::Stay, pair.first, pair.second);
                break;
            case TriggerPhase::Exit:
                if (!goesOn(event, pair, *trigger, *other) && insideTriggers_.erase(pair))
                    deliverTrigger(TriggerPhase::Exit, pair.first, pair.second);
                break;
        }
    }
    for (const ContactEvent& event : contactEvents)
        if (event.phase == ContactPhase::Begin) deliverContact(event);
    triggerEvents.clear();
    contactEvents.clear();
    triggerScratch_.swap(triggerEvents);  // keep the buffers for the next step
    contactScratch_.swap(contactEvents);
}

// Whether a dwell of the pair reaches anyone: a trigger listener of either collider, or a script
// on either object that has its own onTriggerDwell.
bool Physics::dwellIsHeard(const Entry& trigger, const Entry& other) const {
    // interestOf worked out the dwell flags beforehand, so no components are walked for a pair at
    // each step.
    return trigger.dwellScripts || other.dwellScripts || trigger.collider->hasTriggerListeners() ||
           other.collider->hasTriggerListeners();
}

// Tells the trigger's listeners, the other collider's listeners, then the scripts of the trigger's
// object and those of the other. Keys are passed instead of pointers because a removed collider's
// key finds nothing, while a rebuilt one is still found.
void Physics::deliverTrigger(TriggerPhase phase, uint64_t triggerKey, uint64_t otherKey) {
    const uint32_t hook = phase == TriggerPhase::Enter  ? HookTriggerEnter
                          : phase == TriggerPhase::Stay ? HookTriggerDwell
                                                        : HookTriggerExit;
    auto call = [phase](ScriptComponent& s, Collider& c) {
        if (!hearsPartner(s, c)) return;
        switch (phase) {
            case TriggerPhase::Enter:
                s.onTriggerEnter(c);
                break;
            case TriggerPhase::Stay:
                s.onTriggerDwell(c);
                break;
            case TriggerPhase::Exit:
                s.onTriggerExit(c);
                break;
        }
    };
    // Looked up again before each side: the first side's reaction may have removed a collider.
    auto live = [&] { return colliderOf(triggerKey) && colliderOf(otherKey); };
    if (!live()) return;
    colliderOf(triggerKey)->notifyTriggerListeners(phase, *colliderOf(otherKey));
    if (!live()) return;
    colliderOf(otherKey)->notifyTriggerListeners(phase, *colliderOf(triggerKey));
    if (!live()) return;
    forEachScriptOf(colliderOf(triggerKey)->object(), scriptKinds_, hook, [&](ScriptComponent& s) {
        // Checked for each script, since the one before it may have removed either collider.
        if (live()) call(s, *colliderOf(otherKey));
    });
    if (!live()) return;
    forEachScriptOf(colliderOf(otherKey)->object(), scriptKinds_, hook, [&](ScriptComponent& s) {
        if (live()) call(s, *colliderOf(triggerKey));
    });
}

void Physics::deliverContact(const ContactEvent& event) {
    auto live = [&] { return colliderOf(event.userDataA) && colliderOf(event.userDataB); };
    if (!live()) return;
    forEachScriptOf(colliderOf(event.userDataA)->object(), scriptKinds_, kEveryScript,
                    [&](ScriptComponent& s) {
                        if (live())
                            s.onContact(Contact{colliderOf(event.userDataB), event.point, event.normal});
                    });
    if (!live()) return;
    // The second side gets the same point with the normal reversed: (0, 1, 0) for the first
    // object's scripts is (0, -1, 0) for these.
    forEachScriptOf(colliderOf(event.userDataB)->object(), scriptKinds_, kEveryScript,
                    [&](ScriptComponent& s) {
                        if (live())
                            s.onContact(Contact{colliderOf(event.userDataA), event.point, -event.normal});
                    });
}

}  // namespace wg
