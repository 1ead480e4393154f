#pragma once
// Minimap: a map centred on the followed target, turned with the target's heading when
// rotateWithTarget. blips() is what the desktop draws: every active, enabled marker within `range`
// of the target, in map coordinates (-1..1 on each axis, +y ahead of the target when the map turns,
// +y along world +Z when it does not). Without a target there is nothing to show.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/describe.h"

namespace wg {

class MinimapMarker;

class Minimap : public Component {
  public:
    Ref<SceneObject> target;
    float range = 100.0f;  // world units from the centre to the map's edge
    bool rotateWithTarget = true;

    static void describe(Describe<Minimap>& d) {
        d.field("target", &Minimap::target);
        d.field("range", &Minimap::range);
        d.field("rotateWithTarget", &Minimap::rotateWithTarget);
    }

    void setFollowedTarget(SceneObject* followed) { target = followed; }
    SceneObject* followedTarget() const { return target.get(); }

    struct Blip {
        const MinimapMarker* marker;
        glm::vec2 position;  // -1..1
        std::string icon;
        glm::vec4 color;
    };
    std::vector<Blip> blips() const;
    // Where a world position lands on the map (it may lie outside -1..1); (0, 0) without a target.
    glm::vec2 toMap(const glm::vec3& worldPosition) const;
};

}  // namespace wg
