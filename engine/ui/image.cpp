/*
 * Clamps on writing and again on reading; NaN becomes 0 first, since std::clamp would let it
 * through.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace wg {

float Image::fillAmount() const {
    return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float f) {
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

}  // namespace wg
