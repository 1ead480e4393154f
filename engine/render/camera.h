#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class World;

// Looks along its object's forward direction. The window draws every active, enabled camera, in
// rising depth order, each into its viewport rect; the main camera is the active, enabled camera
// whose object carries the tag "MainCamera" (what follows the player, what sounds are heard by).
class Camera : public Component {
  public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int depth = 0;  // cameras draw in rising depth order
    // The part of the window drawn into: x, y, width, height as shares of the window, from its
    // bottom-left corner; clipped to the window.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    static Camera* main(const World& world);

    static void describe(Describe<Camera>& d) {
        d.field("fieldOfView", &Camera::fieldOfView);
        d.field("nearClip", &Camera::nearClip);
        d.field("farClip", &Camera::farClip);
        d.field("backgroundColor", &Camera::backgroundColor);
        d.field("depth", &Camera::depth);
        d.field("viewportRect", &Camera::viewportRect);
    }
};

}  // namespace wg
