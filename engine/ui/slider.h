#pragma once
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace wg {

// A value kept between minValue and maxValue; a change of value raises onValueChanged with the
// new value (bindings without an "arg" receive it).
class Slider : public Widget {
  public:
    glm::vec4 color{1.0f};
    bool interactable = true;
    EventList onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const;  // always within the range, whatever a scene file held
    // Returns whether the value changed (and the event ran). A change made by a handler of this
    // slider's own event is refused with a log line (see refuseReentry); setValueWithoutNotify and
    // a range that keeps the value are always allowed.
    bool setValue(float v);
    void setValueWithoutNotify(float v);
    // A range given upside down is swapped; the value is pulled into the new range (an event if it moves).
    void setRange(float min, float max);
    float normalizedValue() const;

    static void describe(Describe<Slider>& d) {
        describeRect(d);
        d.field("color", &Slider::color);
        d.field("interactable", &Slider::interactable);
        d.field("minValue", &Slider::minValue_);
        d.field("maxValue", &Slider::maxValue_);
        d.field("value", &Slider::value_);
        d.field("onValueChanged", &Slider::onValueChanged);
        d.method("SetValue", &Slider::setValueMethod);
    }

  private:
    void setValueMethod(float v) { setValue(v); }
    float clampToRange(float v) const;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace wg
