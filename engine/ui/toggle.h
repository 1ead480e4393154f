#pragma once
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace wg {

class Toggle : public Widget {
  public:
    bool isOn = true;  // writing it directly raises no event
    bool interactable = true;
    EventList onValueChanged;  // raised by setIsOn with the new state

    // Returns whether the state changed (and the event ran). A change made by a handler of this
    // toggle's own event is refused with a log line (see refuseReentry).
    bool setIsOn(bool on);

    static void describe(Describe<Toggle>& d) {
        describeRect(d);
        d.field("interactable", &Toggle::interactable);
        d.field("isOn", &Toggle::isOn);
        d.field("onValueChanged", &Toggle::onValueChanged);
        d.method("SetIsOn", &Toggle::setIsOnMethod);
    }

  private:
    void setIsOnMethod(bool on) { setIsOn(on); }
};

}  // namespace wg
