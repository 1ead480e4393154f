#include "engine/audio/spatial_gain.h"

#include <algorithm>
#include <cmath>

namespace wg {

float distanceGain(float distance, float nearDistance, float farDistance) {
    float n = std::max(nearDistance, 1e-3f);
    if (!(distance > n)) return 1.0f;  // NaN counts as near: never silence by accident
    if (farDistance <= n || distance >= farDistance) return distance >= farDistance ? 0.0f : 1.0f;
    // near/d, shifted and scaled so that it is 1 at `near` and 0 at `far` with no step.
    float atFar = n / farDistance;
    return std::clamp((n / distance - atFar) / (1.0f - atFar), 0.0f, 1.0f);
}

StereoGain spatialGain(const glm::vec3& listener, const glm::vec3& listenerRight, const glm::vec3& source,
                       float nearDistance, float farDistance) {
    glm::vec3 toSource = source - listener;
    float distance = glm::length(toSource);
    float gain = distanceGain(distance, nearDistance, farDistance);
    float pan = 0.0f;
    float rightLength = glm::length(listenerRight);
    if (distance > 1e-4f && rightLength > 1e-6f)
        pan = std::clamp(glm::dot(toSource / distance, listenerRight / rightLength), -1.0f, 1.0f);
    if (std::isnan(pan)) pan = 0.0f;
    // A balance law: the far ear is turned down, the near one kept, so a sound ahead is as loud as
    // one that plays without a place.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

}  // namespace wg
