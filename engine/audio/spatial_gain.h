#pragma once
// How a sound in the world reaches the listener: quieter with distance, and panned to the side it
// comes from.
#include <glm/glm.hpp>

namespace wg {

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Full loudness up to `nearDistance`, falling as near/d beyond it (the way sound spreads), and
// reaching silence at `farDistance`. Pan by the side the sound lies on: a sound straight to the
// listener's right plays in the right channel only; ahead, behind, or on top of the listener it
// plays in both alike.
StereoGain spatialGain(const glm::vec3& listener, const glm::vec3& listenerRight, const glm::vec3& source,
                       float nearDistance, float farDistance);

// The distance part alone, 0..1.
float distanceGain(float distance, float nearDistance, float farDistance);

}  // namespace wg
