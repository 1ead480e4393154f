/*
 * Moves an object to its anchor on each tick and turns it by a heading when its model's visibility
 * changes. The first tick makes physics ignore collisions between the two objects, provided both
 * have colliders. IsOnce remembers the visibility last turned for, so an unchanged state causes no
 * further rotation.
 */
#include "mission/update_position.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

void UpdatePosition::describe(Describe<UpdatePosition>& d) {
    d.field("Anchor", &UpdatePosition::Anchor);
    d.field("AnchorRotation", &UpdatePosition::AnchorRotation);
    d.field("IsYRotate", &UpdatePosition::IsYRotate);
    d.field("IsOnce", &UpdatePosition::IsOnce);
}

void UpdatePosition::onFirstTick() {
    auto* physics = world()->service<Physics>();
    if (!physics || !Anchor) return;
    Collider* own = object().get<Collider>();
    Collider* anchor = Anchor->get<Collider>();
    if (own && anchor) physics->ignoreCollision(*own, *anchor);
}

void UpdatePosition::onTick() {
    if (Anchor) object().setPosition(Anchor->position());
    if (!IsYRotate) return;
    const MeshRenderer* model = object().getInChildren<MeshRenderer>(true);
    if (!model) return;
    const bool shown = model->enabled() && model->object().activeInHierarchy();
    if (shown && !IsOnce) {
        object().rotate({0, heading(), 0});
        IsOnce = true;
    }
    if (!shown && IsOnce) {
        object().rotate({0, heading(), 0});
        IsOnce = false;
    }
}

// Zero without AnchorRotation, so a change of visibility then flips IsOnce but turns nothing. A
// forward of (1, 0, 0) gives atan2(1, 0), which is 90 degrees.
float UpdatePosition::heading() const {
    if (!AnchorRotation) return 0;
    const glm::vec3 f = AnchorRotation->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace wg
