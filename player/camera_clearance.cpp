/*
 * Places a chase camera by casting a ray from above the followed object to the wanted position and
 * shortening that distance when level geometry is hit. resolve calls clear once per call and
 * remembers both the wanted and the placed position for chaseFrom. allowed_ carries the permitted
 * distance between frames, dropping at once and growing gradually.
 */
#include "player/camera_clearance.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "platform/character/health.h"

namespace wg {

glm::vec3 CameraClearance::resolve(const Physics* physics, const SceneObject& followed,
                                   const SceneObject* camera, glm::vec3 wanted, float dt) {
    lastWanted_ = wanted;
    lastPlaced_ = clear(physics, followed, camera, wanted, dt);
    placed_ = true;
    return lastPlaced_;
}

glm::vec3 CameraClearance::clear(const Physics* physics, const SceneObject& followed,
                                 const SceneObject* camera, glm::vec3 wanted, float dt) {
    pulledIn_ = false;
    if (!physics) return wanted;
    const glm::vec3 pivot = followed.position() + glm::vec3(0.0f, kPivotLift, 0.0f);
    const glm::vec3 offset = wanted - pivot;
    const float full = glm::length(offset);
    // At the pivot itself there is no direction to cast along, and the division below would be by
    // almost zero.
    if (full < 1e-4f) return wanted;
    const glm::vec3 direction = offset / full;
    auto leftOut = [&followed, camera](const Collider& c) {
        const SceneObject& o = c.object();
        if (&o == &followed || o.isChildOf(&followed)) return false;
        if (camera && (&o == camera || o.isChildOf(camera))) return false;
        // Characters and animals passing by do not push the camera about; only the level does.
        return !o.getInParent<Health>() && !o.getInParent<NavAgent>() && !o.get<CharacterMover>();
    };
    float limit = full;
    // The ray runs kMargin past the camera, so a wall just behind it counts too. With full 10, a
    // hit at 4 gives limit 3.7 and one at 10.2 gives 9.9. The inner min keeps clamp's bounds in
    // order when full is under 0.6.
    if (auto hit = physics->rayCast(pivot, direction, full + kMargin, kAllLayers, false, leftOut))
        limit = std::clamp(hit->distance - kMargin, std::min(kMinDistance, full), full);

    if (limit <= allowed_) {
        allowed_ = limit;  // in at once: the view must not pass through the wall for a frame
    } else {
        // The exponential closes the same share of the gap over a given time at any frame rate; dt
        // 0.1 gives about 0.26.
        const float share = 1.0f - std::exp(-kEaseOutRate * std::max(dt, 0.0f));
        allowed_ += (limit - allowed_) * share;
        if (limit - allowed_ < 1e-3f) allowed_ = limit;
    }
    if (allowed_ >= full - 1e-4f) {
        allowed_ = kUnlimited;  // out in full: the next frame starts from no limit
        return wanted;
    }
    pulledIn_ = true;
    return pivot + direction * allowed_;
}

}  // namespace wg
