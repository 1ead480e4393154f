#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

enum class LightType { Directional, Point, Spot };
WG_ENUM(LightType, {"directional", 0}, {"point", 1}, {"spot", 2})

// Lights along its object's forward direction (directional and spot). A point or spot light fades
// to nothing at its range. While active and enabled it is listed in the world's RenderRegistry.
class Light : public Component {
  public:
    LightType lightType = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, spot

    static void describe(Describe<Light>& d) {
        d.field("type", &Light::lightType);
        d.field("color", &Light::color);
        d.field("intensity", &Light::intensity);
        d.field("range", &Light::range);
        d.field("spotAngle", &Light::spotAngle);
    }

    int& registrySlot() { return slot_; }

  protected:
    void activated() override;
    void deactivated() override;

  private:
    int slot_ = -1;
};

}  // namespace wg
