#pragma once
// A world with the engine's services and helpers to place objects by heading.
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"

namespace wg::test {

struct CameraWorld {
    World world;
    CameraWorld() { installEngineServices(world); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    int logCount(const std::string& text) const {
        return static_cast<int>(const_cast<World&>(world).log().count(text));
    }
};

inline glm::quat headingRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Distance between two headings on the circle, 0..180.
inline float headingGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace wg::test
