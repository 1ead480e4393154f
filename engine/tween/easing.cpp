/*
 * Maps progress through a tween to eased progress with one closed formula per curve, keeping no
 * state.
 */
#include "engine/tween/easing.h"

#include <algorithm>

namespace wg {

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = kBackOvershoot, c3 = kBackOvershoot + 1.0f;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The two halves meet at t = 0.5, where both give 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InBack:
            // Dips below 0 before rising, to about -0.088 at t = 0.5, so callers must accept
            // results outside 0..1.
            return c3 * t * t * t - c1 * t * t;
        // InBack turned about the midpoint: it passes 1, about 1.088 at t = 0.5, and settles back.
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace wg
