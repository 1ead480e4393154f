#pragma once
// MinimapMarker: puts its object on the minimap. A minimap item (a door, a target) carries it on a
// child object of its own, so that deactivating that child takes the item off the map while the item
// itself stays.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class MinimapMarker : public Component {
  public:
    std::string icon;  // sprite asset name; empty: a plain dot
    glm::vec4 color{1.0f, 1.0f, 0.0f, 1.0f};

    static void describe(Describe<MinimapMarker>& d) {
        d.field("icon", &MinimapMarker::icon);
        d.field("color", &MinimapMarker::color);
    }
};

}  // namespace wg
