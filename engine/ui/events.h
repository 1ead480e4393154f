#pragma once
// Designer-bound events (button clicks, slider and toggle changes): a list of bindings, each a
// described method of a component in the scene, plus listeners that scripts add at run time.
//
// Scene-file form: [ { "target": "/Path#Type", "method": "Name", "arg": VALUE }, ... ]
// "arg" is optional; without it the method receives the event's own value (a slider's new value),
// or nothing when the method takes no argument.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/codec.h"

namespace wg {

struct EventBinding {
    Ref<Component> target;
    std::string method;
    Json arg;  // null: pass the event's value
};

class EventList {
  public:
    using Listener = std::function<void(const Json& value)>;

    EventList() = default;
    // Copies (templates copied at run time) keep the designer bindings only: a run-time listener
    // belongs to whoever added it, not to the copy.
    EventList(const EventList& o) : bindings(o.bindings) {}
    EventList& operator=(const EventList& o) {
        bindings = o.bindings;
        return *this;
    }

    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    const std::vector<Listener>& listeners() const { return listeners_; }

    std::vector<EventBinding> bindings;

  private:
    std::vector<Listener> listeners_;
};

// Runs every binding, then every listener. A binding whose target is gone is skipped; one whose
// call fails (a bad argument) writes an error line to the target's world log.
void invoke(const EventList& events, const Json& dynamicArg = Json());

// Whether the events are being raised now, at any depth of the handlers they called.
bool raising(const EventList& events);

// The guard of a control against its own events: a change (or click) that a handler of `events`
// makes to the control that raised them would raise them again, without end when the handler sets
// the control back. While they are raised, the change is refused: this returns true and writes one
// log line, "<control> <path>: <what> made by its own event is ignored", to the control's world.
bool refuseReentry(const EventList& events, const Component& control, std::string_view what);

// The method that a binding names, looked up on the target's described type; nullptr if none.
const MethodInfo* boundMethod(const EventBinding& binding);

template <>
struct Codec<EventList> {
    static std::string name() { return "list of event bindings"; }
    static bool read(const Json& j, EventList& v, ReadContext& c);
    static Json write(const EventList& v);
    static void visitRefs(EventList& v, const std::function<void(RefBase&)>& f) {
        for (auto& b : v.bindings) f(b.target);
    }
};

}  // namespace wg
