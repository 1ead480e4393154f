/*
 * Stores the analog inputs within their range and resets the controls.
 */
#include "platform/vehicle/mobile_drive_controls.h"

#include <algorithm>
#include <cmath>

namespace wg {

namespace {
float unit(float v) {
    // NaN compares false with both limits, so clamping alone would not stop it.
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

void MobileDriveControls::SetTilt(float value) {
    tilt = unit(value);
}

void MobileDriveControls::SetWheel(float value) {
    wheel = unit(value);
}

void MobileDriveControls::release() {
    gas = brake = left = right = false;
    tilt = wheel = 0.0f;
}

}  // namespace wg
