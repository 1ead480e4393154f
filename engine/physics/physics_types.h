#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace wg {

class HeightField;

// A body of a PhysicsWorld. The generation tells a reused slot from the body that held it before.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live body

    bool isNull() const { return generation == 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct CharacterId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    friend bool operator==(CharacterId, CharacterId) = default;
};

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

// Which trigger pairs a body takes part in. A pair of a trigger and another body is made only when
// one of the two hears the other, by the other's layer or tag; a pair that neither hears is refused
// before the broadphase pairs it. Tags are bits of the caller's own table. By default a body hears
// everything.
struct TriggerInterest {
    uint64_t tagBit = 0;          // the body's own tag
    uint32_t layers = kAllLayers;  // partner layers it hears
    uint64_t tags = ~0ull;         // partner tags it hears

    bool hears(uint8_t partnerLayer, uint64_t partnerTagBit) const {
        return ((layers >> partnerLayer) & 1u) || (tags & partnerTagBit);
    }
    friend bool operator==(const TriggerInterest&, const TriggerInterest&) = default;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, HeightField };

// One shape per body. `centre` is the shape's offset from the body's pose, in the body's frame.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: total height along local Y, caps included (>= 2 * radius)
    glm::vec3 centre{0.0f};
    std::shared_ptr<const HeightField> heightField;  // HeightField (engine/physics/terrain_collider.h)

    static ShapeDesc box(glm::vec3 halfExtents, glm::vec3 centre = glm::vec3(0.0f));
    static ShapeDesc sphere(float radius, glm::vec3 centre = glm::vec3(0.0f));
    static ShapeDesc capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f));
    static ShapeDesc ofHeightField(std::shared_ptr<const HeightField> field, glm::vec3 centre = glm::vec3(0.0f));
};

// Static bodies never move by themselves; kinematic bodies are moved only by setPose (scripts),
// and push dynamic bodies; dynamic bodies are simulated.
enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

struct BodyDesc {
    ShapeDesc shape;
    BodyKind kind = BodyKind::Static;
    float mass = 1.0f;  // Dynamic only; must be positive
    bool isTrigger = false;
    bool enabled = true;
    bool useGravity = true;  // Dynamic only
    uint8_t layer = 0;       // 0 .. kLayerCount - 1
    float friction = 0.5f;
    float restitution = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t userData = 0;
    TriggerInterest interest;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RayHit {
    BodyId body;
    uint64_t userData = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

// `userData` is copied in so that an exit of a removed body can still be routed.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    BodyId trigger;
    BodyId other;
    uint64_t triggerUserData = 0;
    uint64_t otherUserData = 0;
};

enum class ContactPhase : uint8_t { Begin, End };

// `normal` points from b towards a. Point and normal are zero for End.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    BodyId a;
    BodyId b;
    uint64_t userDataA = 0;
    uint64_t userDataB = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// A capsule standing upright; its position is the capsule's centre.
struct CharacterDesc {
    float radius = 0.5f;
    float height = 2.0f;  // total, caps included (>= 2 * radius)
    float slopeLimitDegrees = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    uint8_t layer = 0;
    glm::vec3 position{0.0f};
    uint64_t userData = 0;
    TriggerInterest interest;
};

enum CollisionFlags : uint8_t {
    CollidedNone = 0,
    CollidedSides = 1 << 0,
    CollidedAbove = 1 << 1,
    CollidedBelow = 1 << 2,
};

struct BodyHit {
    BodyId body;
    uint64_t userData = 0;
    glm::vec3 normal{0.0f};  // surface normal, pointing towards the character
    glm::vec3 point{0.0f};
    glm::vec3 moveDirection{0.0f};  // unit direction of the pass that touched
    float moveLength = 0.0f;        // length of the whole requested move
};

struct MoveResult {
    uint8_t flags = CollidedNone;
    bool isGrounded = false;
    glm::vec3 groundNormal{0.0f};  // zero when not grounded
    glm::vec3 moved{0.0f};         // actual displacement of the centre
    std::vector<BodyHit> hits;
};

}  // namespace wg
