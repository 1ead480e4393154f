/*
 * Separates the stored number from the visible one: value() clamps on each read, and changes are
 * judged against that result. New state is stored before the event is raised, so handlers already
 * read it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace wg {

float Slider::clampToRange(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}

float Slider::value() const {
    return clampToRange(value_);
}

bool Slider::setValue(float v) {
    float next = clampToRange(v);
    if (next == value()) {
        value_ = next;
        return false;
    }
    if (refuseReentry(onValueChanged, *this, "a change")) return false;
    value_ = next;
    invoke(onValueChanged, Json(next));
    return true;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampToRange(v);
}

void Slider::setRange(float min, float max) {
    float before = value();
    float lo = std::min(min, max), hi = std::max(min, max);
    // Only a range that would move the value is refused: at value 5, 0..3 is, but 0..10 is not.
    if ((before < lo || before > hi) && refuseReentry(onValueChanged, *this, "a change of range")) return;
    minValue_ = lo;
    maxValue_ = hi;
    // Drops an out-of-range stored number: a raw 8 read as 5 in 0..5 would otherwise jump to 8
    // when the range widens to 0..10.
    value_ = before;
    if (value() != before) {
        value_ = value();
        invoke(onValueChanged, Json(value_));
    }
}

float Slider::normalizedValue() const {
    float span = maxValue_ - minValue_;
    return span == 0.0f ? 0.0f : (value() - minValue_) / span;
}

}  // namespace wg
