#pragma once
// Controller: a simple walking character on the capsule character mover of its object. On the
// ground it moves at full `moveSpeed` in the direction of the raw axes "Horizontal" and "Vertical"
// (facing that way) and jumps while "Jump" is held; in the air it keeps the horizontal velocity of
// its last grounded tick. Gravity pulls every tick. Surfaces tagged "Wall" steeper than the mover's
// slope limit make it slide down; touching the "Step3" wall plays the heal effect for 1.9 s.
//
// Decision: the slope test forgives a thousandth of a degree, so a surface built exactly at the
// slope limit does not slide on the float noise of its normal.
#include "engine/core/scene_object.h"
#include "engine/physics/character_mover.h"
#include "engine/reflect/describe.h"

namespace wg {

class Controller : public ScriptComponent {
  public:
    float moveSpeed = 6;
    float slideSpeed = 3;
    Ref<SceneObject> healFX;

    static void describe(Describe<Controller>& d);

    void onFirstTick() override;
    void onTick() override;
    void onMoverHit(const MoverHit& hit) override;

    void RemoveHealFX();

    glm::vec3 velocity() const { return moveDirection; }
    bool healing() const { return isHealing; }
    SceneObject* healEffect() const { return fx.get(); }
    bool onSlope() const { return isOnSlope; }

  private:
    glm::vec3 slideVector() const;
    void StartHealFX();

    Ref<CharacterMover> con;
    glm::vec3 moveDirection{0.0f};
    float jumpSpeed = 8;
    float gravity = 20;
    bool isHealing = false;
    Ref<SceneObject> fx;
    bool isOnSlope = false;
    glm::vec3 hitNormal{0.0f};
    glm::vec3 hitPoint{0.0f};
};

}  // namespace wg
