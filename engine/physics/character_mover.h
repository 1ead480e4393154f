#pragma once
// CharacterMover: the capsule character mover. An upright capsule at the object's position plus
// `center` that moves only through move(): collide-and-slide against solid colliders, climbing
// steps up to stepOffset and walkable slopes up to slopeLimit. Hits are delivered to the scripts of
// the mover's object (onMoverHit) inside move, after the object has been placed. The capsule does
// not scale with the object. Without a Physics service, move translates the object freely.
#include "engine/physics/collider.h"

namespace wg {

class CharacterMover : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    static void describe(Describe<CharacterMover>& d) {
        d.field("center", &Collider::center);
        d.field("radius", &CharacterMover::radius);
        d.field("height", &CharacterMover::height);
        d.field("slopeLimit", &CharacterMover::slopeLimit);
        d.field("stepOffset", &CharacterMover::stepOffset);
        d.field("skinWidth", &CharacterMover::skinWidth);
    }

    MoveResult move(glm::vec3 displacement);
    bool isGrounded() const { return grounded_; }
    uint8_t collisionFlags() const { return flags_; }
    // Displacement of the last move divided by the frame's delta time.
    glm::vec3 velocity() const { return velocity_; }
    CharacterId character() const { return character_; }

    ShapeDesc shapeAt(glm::vec3 scale) const override;
    void fitTo(const LocalBounds&) override {}

    // Engine side (Physics).
    void setCharacter(CharacterId id) { character_ = id; }
    void recordMove(const MoveResult& result, float dt);

  private:
    CharacterId character_;
    bool grounded_ = false;
    uint8_t flags_ = CollidedNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace wg
