/*
 * Casts one physics ray between two objects, trimmed at both ends, and turns the first hit that
 * counts into text for a failure message.
 */
#include "app/scenario/line_of_sight.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace wg::scenario {

namespace {
// An end that merely touches a surface (a character's feet on the ground) does not block the line.
constexpr float kTouch = 0.05f;
}  // namespace

std::optional<std::string> lineBlocker(World& world, const SceneObject& from, const SceneObject& to) {
    Physics* physics = world.service<Physics>();
    if (!physics) return std::nullopt;
    const glm::vec3 a = from.position();
    const glm::vec3 offset = to.position() - a;
    const float length = glm::length(offset);
    // Nothing would be left after trimming both ends; this also keeps a zero length out of the
    // division below.
    if (length <= 2.0f * kTouch) return std::nullopt;
    auto neither = [&from, &to](const Collider& c) {
        const SceneObject& o = c.object();
        return &o != &from && &o != &to && !o.isChildOf(&from) && !o.isChildOf(&to);
    };
    const glm::vec3 direction = offset / length;
    // The ray starts 0.05 along the line and stops 0.05 short: for objects 10 apart it is 9.9
    // long.
    auto hit = physics->rayCast(a + direction * kTouch, direction, length - 2.0f * kTouch, kAllLayers, false,
                                neither);
    if (!hit) return std::nullopt;
    const glm::vec3 p = hit->point;
    return hit->collider->object().name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
           ", " + std::to_string(p.z) + ")";
}

}  // namespace wg::scenario
