#pragma once
// What the physics hands to scripts: contacts, mover hits and ray-cast hits, each naming colliders
// of the scene (the script hooks of ScriptComponent take these).
#include <glm/vec3.hpp>

namespace wg {

class Collider;

// A solid touch that began this step. `normal` points from `other` towards the receiving object.
struct Contact {
    Collider* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// The character mover touched `collider` during a move; delivered inside CharacterMover::move.
struct MoverHit {
    Collider* collider = nullptr;
    glm::vec3 normal{0.0f};  // surface normal, pointing towards the character
    glm::vec3 point{0.0f};
    glm::vec3 moveDirection{0.0f};  // unit direction of the pass that touched
    float moveLength = 0.0f;        // length of the whole requested move
};

struct RayCastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace wg
