/*
 * Advances the simulation, turns what Bullet found touching into trigger and contact events, and
 * answers ray casts. A step empties the event lists, collides the sensors, runs Bullet, gathers
 * the touching pairs from the manifolds and then compares them with those of the step before to
 * report beginnings and ends. Ray casts run between steps and share one filter for the world's own
 * test and the separate tree of sensors.
 */
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_state.h"
#include "engine/physics/physics_world.h"

namespace wg {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Bullet keeps manifold points a little before touching; a contact begins only when this close.
constexpr float kContactBeginDistance = 0.01f;

const btManifoldPoint* deepestPoint(const btPersistentManifold& manifold) {
    const btManifoldPoint* deepest = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (!deepest || point.getDistance() < deepest->getDistance()) deepest = &point;
    }
    return deepest;
}

void gatherTouches(WorldState& s) {
    // Both sets must be opened before pairs are added; reportTouches closes them with finishStep.
    s.triggerPairs.beginStep();
    s.contactPairs.beginStep();
    const int count = s.dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *s.dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = deepestPoint(manifold);
        if (!deepest) continue;
        const btCollisionObject* body0 = manifold.getBody0();
        const btCollisionObject* body1 = manifold.getBody1();
        const BodySlot& slot0 = s.slotOf(body0);
        const BodySlot& slot1 = s.slotOf(body1);
        if (slot0.trigger || slot1.trigger) {
            // A trigger needs a real touch: a gap of 0.005 could begin a contact between solid
            // bodies but is no overlap here.
            if (deepest->getDistance() > 0) continue;
            // The trigger goes first in the pair whichever side Bullet put it on, as the events
            // name the trigger before the other body.
            const bool firstIsTrigger = slot0.trigger;
            const btCollisionObject* trigger = firstIsTrigger ? body0 : body1;
            const btCollisionObject* other = firstIsTrigger ? body1 : body0;
            s.triggerPairs.add(TrackedPair{s.idOf(trigger), s.idOf(other), s.slotOf(trigger).userData,
                                           s.slotOf(other).userData});
            continue;
        }
        // Lower index first, so a pair has one key; the normal points from second to first.
        const bool keepOrder = body0->getUserIndex() < body1->getUserIndex();
        const btCollisionObject* first = keepOrder ? body0 : body1;
        const btCollisionObject* second = keepOrder ? body1 : body0;
        // Bullet's normal points from body1 to body0. If body0 has index 7 and body1 index 3, the
        // two are swapped and the normal is negated, so it points from 7, now second, to 3.
        btVector3 normal = keepOrder ? deepest->m_normalWorldOnB : -deepest->m_normalWorldOnB;
        TrackedPair pair{s.idOf(first),
                         s.idOf(second),
                         s.slotOf(first).userData,
                         s.slotOf(second).userData,
                         toGlm((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f),
                         toGlm(normal)};
        // Once begun, a touch lasts as long as Bullet keeps the manifold points, so resting jitter
        // does not flicker begin and end.
        if (deepest->getDistance() <= kContactBeginDistance || s.contactPairs.touchedLastStep(pair)) {
            // A gap of 0.015 begins nothing and one of 0.008 does; back at 0.015 on the next step,
            // the pair still counts because it touched on the last one.
            s.contactPairs.add(pair);
        }
    }
}

void reportTouches(WorldState& s) {
    auto triggerEvent = [&s](TriggerPhase phase) {
        return [&s, phase](const TrackedPair& pair) {
            s.triggerEvents.push_back(
                TriggerEvent{phase, pair.first, pair.second, pair.firstData, pair.secondData});
        };
    };
    // The callbacks go in the order begin, continue, end. The contact set below gets an empty
    // middle one, as contacts have no event for a lasting touch.
    s.triggerPairs.finishStep(triggerEvent(TriggerPhase::Enter), triggerEvent(TriggerPhase::Stay),
                              triggerEvent(TriggerPhase::Exit));
    s.contactPairs.finishStep(
        [&s](const TrackedPair& pair) {
            s.contactEvents.push_back(ContactEvent{ContactPhase::Begin, pair.first, pair.second,
                                                   pair.firstData, pair.secondData, pair.point, pair.normal});
        },
        [](const TrackedPair&) {},
        [&s](const TrackedPair& pair) {
            // An ended touch has no current point or normal, so both are left zero.
            s.contactEvents.push_back(ContactEvent{
                ContactPhase::End, pair.first, pair.second, pair.firstData, pair.secondData, {}, {}});
        });
}

class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayFilter(const WorldState& state, const btVector3& from, const btVector3& to, uint32_t layerMask,
              bool includeTriggers, const PhysicsWorld::RayFilterFn& accept)
        : ClosestRayResultCallback(from, to),
          state_(state),
          layerMask_(layerMask),
          includeTriggers_(includeTriggers),
          accept_(accept) {}

    // Replaces Bullet's own group and mask test. It is asked before the exact shape test, so
    // accept may be called for bodies that the ray then misses. The mask is read by layer: a mask
    // of 4 lets only layer 2 through.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodySlot& slot = state_.slotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (slot.trigger && !includeTriggers_) return false;
        if (!((layerMask_ >> slot.layer) & 1u)) return false;
        return !accept_ || accept_(slot.userData);
    }

  private:
    const WorldState& state_;
    uint32_t layerMask_;
    bool includeTriggers_;
    const PhysicsWorld::RayFilterFn& accept_;
};

// Hands the sensor phase's triggers met along a ray to the ray's callback (the mirrors there are
// solid bodies that the world's own ray test has seen already).
class SensorRay : public btDbvt::ICollide {
  public:
    SensorRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to), result_(result) {}

    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // A fraction of 0 means a hit at the very start of the ray, which nothing can beat.
        // Otherwise the shared result keeps the nearest hit, so a sensor replaces a body found
        // earlier only if it is closer.
        if (result_.m_closestHitFraction > 0 && result_.needsCollision(proxy))
            btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result_);
    }

  private:
    btTransform from_;
    btTransform to_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

void PhysicsWorld::step(float dt) {
    WorldState& s = *state_;
    s.triggerEvents.clear();
    s.contactEvents.clear();
    // Written as a negation so that NaN is refused too. The pair sets are left alone, so overlaps
    // carry on at the next real step without a false exit.
    if (!(dt > 0)) return;
    s.collideSensors();  // with the poses the step's own collision pass sees
    // With 0 as the substep limit Bullet takes one step of exactly dt and does not split it into
    // fixed parts.
    s.world.stepSimulation(dt, 0);
    gatherTouches(s);
    reportTouches(s);
}

std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const {
    // The span views the state's own list, which the next step clears; copy events that must last
    // longer.
    return state_->triggerEvents;
}
std::span<const ContactEvent> PhysicsWorld::contactEvents() const {
    return state_->contactEvents;
}

std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool includeTriggers,
                                            const RayFilterFn& accept) const {
    const float length = glm::length(direction);
    // Refuses a direction too short to normalise, and NaN as well, before the division below.
    if (!(length > 1e-6f) || !(maxDistance > 0)) return std::nullopt;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * maxDistance);
    RayFilter filter(*state_, from, to, layerMask, includeTriggers, accept);
    state_->world.rayTest(from, to, filter);
    if (includeTriggers) {
        SensorRay sensors(from, to, filter);
        // The world's ray test does not reach the sensor tree, so it is searched second with the
        // same filter, whose closest hit so far carries over.
        btDbvt::rayTest(state_->sensorPhase.sensors.m_root, from, to, sensors);
    }
    if (!filter.hasHit()) return std::nullopt;
    const BodySlot& slot = state_->slotOf(filter.m_collisionObject);
    // Bullet gives the hit as a share of the ray, so 0.25 of a maxDistance of 40 is a distance of
    // 10, whatever the length of the given direction.
    return RayHit{state_->idOf(filter.m_collisionObject), slot.userData, toGlm(filter.m_hitPointWorld),
                  toGlm(filter.m_hitNormalWorld.normalized()), filter.m_closestHitFraction * maxDistance};
}

}  // namespace wg
