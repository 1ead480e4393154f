#pragma once
// flasher: pulses what its object shows along a triangle wave of game time: a sprite's colour
// (an Image, the engine's picture component) from col1 to col2, a mesh's and a light's colour from red to
// yellow, a UI group's transparency from 0.4 to opaque. Each part it finds is pulsed; the pulse freezes at
// time scale 0.
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class flasher : public ScriptComponent {
  public:
    float speed = 1.0f;
    glm::vec4 col1{1.0f};
    glm::vec4 col2{1.0f};

    static void describe(Describe<flasher>& d) {
        d.field("speed", &flasher::speed);
        d.field("col1", &flasher::col1);
        d.field("col2", &flasher::col2);
    }

    void onTick() override;

    // Rises from 0 to 1 and falls back every 2 units.
    static float pingPong(double t) {
        double m = std::fmod(std::fabs(t), 2.0);
        return static_cast<float>(m <= 1.0 ? m : 2.0 - m);
    }
};

}  // namespace wg
