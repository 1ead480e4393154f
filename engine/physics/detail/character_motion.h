#pragma once

#include "engine/physics/detail/world_state.h"

namespace wg {

// One collide-and-slide move of a capsule character: a lift by the step offset, the horizontal
// slide, then the drop back down that also finds the ground. A lifted attempt that lands on a
// surface too steep or too high falls back to the move without the lift.
class CharacterMotion {
  public:
    CharacterMotion(WorldState& state, CharacterSlot& character, MoveResult& result);
    void run(glm::vec3 displacement);

  private:
    enum class Pass { Up, Side, Down };

    struct SweepHit {
        const btCollisionObject* object = nullptr;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };

    struct Attempt {
        glm::vec3 position{0.0f};
        bool grounded = false;
        bool landedSteep = false;
        glm::vec3 groundNormal{0.0f};
        glm::vec3 groundPoint{0.0f};
    };

    Attempt attempt(glm::vec3 start, glm::vec3 displacement, float stepUp);
    glm::vec3 slide(glm::vec3 position, glm::vec3 delta, Pass pass, Attempt& attempt);
    float halfSegment() const;  // from the centre to a cap's centre
    bool isWalkable(glm::vec3 normal) const;
    // The normal of the hit body's face just past the touched point, away from the character.
    glm::vec3 surfaceBeyond(const SweepHit& hit) const;
    bool sweep(glm::vec3 from, glm::vec3 direction, float length, SweepHit& hit) const;
    glm::vec3 recoverFromPenetration(glm::vec3 position);
    void record(const SweepHit& hit, glm::vec3 centre);
    void placeBody(glm::vec3 centre);

    WorldState& state_;
    CharacterSlot& character_;
    MoveResult& result_;
    btRigidBody& body_;
    glm::vec3 moveDirection_{0.0f};
    float moveLength_ = 0.0f;
};

}  // namespace wg
