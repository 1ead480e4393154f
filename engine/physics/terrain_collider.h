#pragma once
// TerrainCollider: the collider of the Terrain on its object, as a Bullet height field, so that
// characters, vehicles and ray casts follow its slopes. It is static (or kinematic when the object
// has a kinematic RigidBody); a simulated RigidBody on a terrain is refused. Without a Terrain, or
// with a terrain whose field could not be built, it is left out of the physics with an error line.
#include <memory>

#include "engine/physics/collider.h"

class btCollisionShape;

namespace wg {

class HeightField;

class TerrainCollider : public Collider {
  public:
    static void describe(Describe<TerrainCollider>& d) { Collider::describe(d); }

    // The terrain's own size: the object's scale does not apply.
    ShapeDesc shapeAt(glm::vec3 scale) const override;
    void fitTo(const LocalBounds&) override {}
};

// The Bullet shape of a height field; it keeps the field alive while the shape lives.
std::unique_ptr<btCollisionShape> makeHeightFieldShape(std::shared_ptr<const HeightField> field);

}  // namespace wg
