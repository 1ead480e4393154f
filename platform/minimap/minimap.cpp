/*
 * Projects world positions onto a flat map around the target. blips() passes the position of each
 * enabled marker through toMap(), so scale and rotation are decided in one place.
 */
#include "platform/minimap/minimap.h"

#include <cmath>

#include "engine/core/world.h"
#include "platform/minimap/minimap_marker.h"

namespace wg {

glm::vec2 Minimap::toMap(const glm::vec3& worldPosition) const {
    SceneObject* followed = target.get();
    if (!followed || range <= 0.0f) return {0.0f, 0.0f};
    glm::vec3 offset = worldPosition - followed->position();
    glm::vec2 flat{offset.x, offset.z};
    if (rotateWithTarget) {
        glm::vec3 f = followed->forward();
        // A target facing +X has a heading of 90 degrees; with range 100, a point 50 units ahead
        // of it lands at (0, 0.5).
        float heading = std::atan2(f.x, f.z);
        float c = std::cos(heading), s = std::sin(heading);
        // Turn the world by minus the heading, so that the target's forward points up the map.
        flat = {c * flat.x - s * flat.y, s * flat.x + c * flat.y};
    }
    return flat / range;
}

std::vector<Minimap::Blip> Minimap::blips() const {
    std::vector<Blip> out;
    World* w = world();
    if (!w || !target) return out;
    for (MinimapMarker* marker : w->findAllComponents<MinimapMarker>()) {
        if (!marker->enabled()) continue;
        glm::vec2 p = toMap(marker->object().position());
        // Each axis is tested alone, so the map's edge is a square, not a circle.
        if (std::fabs(p.x) > 1.0f || std::fabs(p.y) > 1.0f) continue;
        out.push_back({marker, p, marker->icon, marker->color});
    }
    return out;
}

}  // namespace wg
