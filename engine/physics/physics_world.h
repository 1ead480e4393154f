#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/physics/physics_types.h"

namespace wg {

struct WorldState;

// A rigid-body world with trigger volumes and capsule characters. Calls that take a stale or null
// id do nothing and getters return defaults; isValid tells. Invalid descriptions throw
// std::invalid_argument naming the field (describeProblem gives the same text without throwing).
//
// Event rules:
// - trigger events are per (trigger, other) pair where other is an enabled solid body; two
//   triggers never report each other; a pair of two static bodies is never considered; nor is a
//   pair in which neither body hears the other (TriggerInterest);
// - Enter on the first step of an overlap, Stay on every step of it (Enter's step included),
//   Exit on the first step without it, also when the other body or the trigger was disabled or
//   destroyed since the last step (the exit then comes with the next step's events);
// - contacts are reported for solid pairs with at least one dynamic body: Begin on the first step
//   of a touch, End on the first step after it (same rule for disabled or destroyed bodies);
//   a character's body counts as kinematic here, so it has contacts with dynamic bodies only.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;

    static std::string describeProblem(const BodyDesc& desc);  // empty when valid
    static std::string describeProblem(const CharacterDesc& desc);

    BodyId createBody(const BodyDesc& desc);
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const;

    // A disabled body takes part in nothing: no collisions, events, ray casts or sweeps.
    void setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;

    // Teleport; kinematic and static bodies moved by scripts get their pose set before each step.
    void setPose(BodyId id, glm::vec3 position, glm::quat rotation);
    Pose pose(BodyId id) const;

    BodyKind kind(BodyId id) const;
    bool isTrigger(BodyId id) const;
    uint64_t userData(BodyId id) const;
    void setUserData(BodyId id, uint64_t userData);
    uint8_t layer(BodyId id) const;
    void setLayer(BodyId id, uint8_t layer);
    // Which trigger pairs the body takes part in (see TriggerInterest).
    void setTriggerInterest(BodyId id, const TriggerInterest& interest);
    const TriggerInterest& triggerInterest(BodyId id) const;

    // Dynamic bodies only.
    void setLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 linearVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 angularVelocity(BodyId id) const;
    void applyImpulse(BodyId id, glm::vec3 impulse);  // at the centre of mass
    void setGravityEnabled(BodyId id, bool enabled);
    bool isGravityEnabled(BodyId id) const;

    // All layer pairs collide at first.
    void setLayerCollision(uint8_t a, uint8_t b, bool collide);
    bool layersCollide(uint8_t a, uint8_t b) const;

    void ignoreCollision(BodyId a, BodyId b, bool ignore = true);
    bool isCollisionIgnored(BodyId a, BodyId b) const;

    // First hit along the ray, on bodies whose layer is in layerMask and that `accept` (when given)
    // takes by their user data.
    using RayFilterFn = std::function<bool(uint64_t userData)>;
    std::optional<RayHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask = kAllLayers, bool includeTriggers = false,
                                  const RayFilterFn& accept = {}) const;

    // Advances by dt and replaces the event lists with this step's events; a dt that is not
    // positive only empties them.
    void step(float dt);
    std::span<const TriggerEvent> triggerEvents() const;
    std::span<const ContactEvent> contactEvents() const;

    // The character is a kinematic solid body (characterBody) that triggers see and others hit.
    CharacterId createCharacter(const CharacterDesc& desc);
    void destroyCharacter(CharacterId id);
    bool isValid(CharacterId id) const;
    BodyId characterBody(CharacterId id) const;
    const CharacterDesc& characterDesc(CharacterId id) const;
    void setSlopeLimit(CharacterId id, float degrees);
    void setStepOffset(CharacterId id, float stepOffset);
    void setCharacterPosition(CharacterId id, glm::vec3 centre);
    glm::vec3 characterPosition(CharacterId id) const;
    bool isGrounded(CharacterId id) const;  // as of the last move

    // Collide-and-slide against enabled solid bodies. The result (and its hit list) stays valid
    // until the next move of any character. A disabled character does not move.
    const MoveResult& move(CharacterId id, glm::vec3 displacement);

    int bodyCount() const;

  private:
    std::unique_ptr<WorldState> state_;
};

}  // namespace wg
