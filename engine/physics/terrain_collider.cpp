#include "engine/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/scene_object.h"
#include "engine/terrain/terrain.h"

namespace wg {
namespace {

// Bullet reads the heights in place, so the shape holds the field they live in.
class HeightFieldShape : public btHeightfieldTerrainShape {
  public:
    explicit HeightFieldShape(std::shared_ptr<const HeightField> field)
        : btHeightfieldTerrainShape(field->columns(), field->rows(), field->heights().data(),
                                    field->minHeight(), field->maxHeight(), 1, false),
          field_(std::move(field)) {
        setLocalScaling(btVector3(field_->spacing().x, 1.0f, field_->spacing().y));
    }

  private:
    std::shared_ptr<const HeightField> field_;
};

}  // namespace

ShapeDesc TerrainCollider::shapeAt(glm::vec3) const {
    Terrain* terrain = object().get<Terrain>();
    std::shared_ptr<const HeightField> field = terrain ? terrain->heightField() : nullptr;
    // Bullet centres the field on the middle of its height range.
    const float middle = field ? 0.5f * (field->minHeight() + field->maxHeight()) : 0.0f;
    return ShapeDesc::ofHeightField(std::move(field), center + glm::vec3(0.0f, middle, 0.0f));
}

std::unique_ptr<btCollisionShape> makeHeightFieldShape(std::shared_ptr<const HeightField> field) {
    return std::make_unique<HeightFieldShape>(std::move(field));
}

}  // namespace wg
