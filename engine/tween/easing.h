#pragma once
#include "engine/reflect/codec.h"

namespace wg {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };
WG_ENUM(Ease, {"linear", 0}, {"inQuad", 1}, {"outQuad", 2}, {"inOutQuad", 3}, {"inCubic", 4}, {"outCubic", 5},
        {"inOutCubic", 6}, {"inBack", 7}, {"outBack", 8})

// The back curves overshoot by this much (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The curve's value at t in 0..1 (clamped): 0 at t = 0, 1 at t = 1.
float ease(Ease curve, float t);

}  // namespace wg
