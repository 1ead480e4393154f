#pragma once
// The triangle wave of the pulsing effects: rises from 0 to 1 and falls back to 0 every 2 units.
#include <cmath>

namespace wg {

inline float pingPong(double t) {
    double m = std::fmod(std::fabs(t), 2.0);
    return static_cast<float>(m <= 1.0 ? m : 2.0 - m);
}

}  // namespace wg
