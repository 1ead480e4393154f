/*
 * Raises event lists and converts them to and from scene JSON. Reading fills in method and
 * argument at once but leaves the target empty, handing the context a request that checks the
 * method against the component's type and sets the target once the path is resolved. invoke()
 * looks the method up again by name at each call. While it runs, the list's address stays on a
 * per-thread stack, which refuseReentry() searches so that a control can turn down changes made by
 * its own handlers.
 */
#include "engine/ui/events.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg {

namespace {

// A component that carries no type of its own is looked up by its dynamic C++ type; the result can
// still be nullptr, so callers check it.
const TypeInfo* describedType(const Component& c) {
    return c.type() ? c.type() : TypeRegistry::global().find(typeid(c));
}

// Returns an empty string when the method can be bound. With hasArg set it also rejects a method
// that takes no argument, but it does not compare the argument's type.
std::string methodError(Component& target, const std::string& method, bool hasArg) {
    const TypeInfo* t = describedType(target);
    if (!t) return "the target component is not a described type";
    const MethodInfo* m = t->method(method);
    if (!m) return "no method " + method + " on " + t->name;
    if (hasArg && m->argType.empty()) return t->name + "." + method + " takes no argument";
    return "";
}

// The event lists being raised, innermost last. Only their addresses are compared, so a list
// whose owner a handler destroyed is never read.
thread_local std::vector<const EventList*> raisingNow;

// Ties the stack entry to a C++ scope, so it is removed even if a handler throws; an address left
// behind would make the control refuse its changes from then on. A copy would pop twice, hence the
// deleted copy operations.
struct RaisingScope {
    explicit RaisingScope(const EventList& e) { raisingNow.push_back(&e); }
    ~RaisingScope() { raisingNow.pop_back(); }
    RaisingScope(const RaisingScope&) = delete;
    RaisingScope& operator=(const RaisingScope&) = delete;
};

}  // namespace

// Searches the whole stack, not just the top: when a handler of list A raises B and a handler of B
// changes A's control, A is still found.
bool raising(const EventList& events) {
    return std::find(raisingNow.begin(), raisingNow.end(), &events) != raisingNow.end();
}

// Without a world the change is still refused, just not logged.
bool refuseReentry(const EventList& events, const Component& control, std::string_view what) {
    if (!raising(events)) return false;
    if (World* w = control.world()) {
        const TypeInfo* t = describedType(control);
        w->log().info((t ? t->name : std::string("control")) + " " + control.object().path() + ": " +
                      std::string(what) + " made by its own event is ignored");
    }
    return true;
}

const MethodInfo* boundMethod(const EventBinding& b) {
    Component* c = b.target.get();
    const TypeInfo* t = c ? describedType(*c) : nullptr;
    return t ? t->method(b.method) : nullptr;
}

void invoke(const EventList& events, const Json& dynamicArg) {
    // Handlers may change the list (or destroy its owner): run from a copy.
    auto bindings = events.bindings;
    // Bindings and listeners are copied separately because copying the EventList itself would drop
    // the listeners.
    auto listeners = events.listeners();
    RaisingScope scope(events);
    for (auto& b : bindings) {
        Component* c = b.target.get();
        if (!c) continue;
        const TypeInfo* t = describedType(*c);
        const MethodInfo* m = t ? t->method(b.method) : nullptr;
        std::string error = m ? "" : methodError(*c, b.method, false);
        // For an event value of 0.5, a binding with arg 2 passes 2, one without arg passes 0.5,
        // and a method without a parameter gets null.
        if (m)
            error = m->call(t->self(c), m->argType.empty() ? Json() : (b.arg.is_null() ? dynamicArg : b.arg));
        if (!error.empty())
            if (World* w = c->world())
                w->log().error("event " + c->object().path() + "#" + (t ? t->name : "?") + "." + b.method +
                               ": " + error);
    }
    for (auto& l : listeners) l(dynamicArg);
}

// A faulty element marks the result as failed but does not end the loop, so one read can report
// the errors of several elements.
bool Codec<EventList>::read(const Json& j, EventList& v, ReadContext& c) {
    if (!j.is_array()) return c.fail("expected a list of event bindings, found " + jsonKind(j));
    v.bindings.clear();
    v.bindings.resize(j.size());  // sized first: the deferred references point into the elements
    bool ok = true;
    std::string base = c.field;
    for (size_t i = 0; i < j.size(); ++i) {
        c.field = base + "[" + std::to_string(i) + "]";
        const Json& e = j[i];
        EventBinding& b = v.bindings[i];
        if (!e.is_object()) {
            ok =
                c.fail("expected { \"target\": \"/Path#Type\", \"method\": \"Name\" }, found " + jsonKind(e));
            continue;
        }
        for (auto& [key, value] : e.items())
            if (key != "target" && key != "method" && key != "arg")
                ok = c.fail("unknown key \"" + key + "\"");
        auto method = e.find("method");
        if (method == e.end() || !method->is_string() || method->get<std::string>().empty()) {
            ok = c.fail("\"method\" must name a method");
            continue;
        }
        b.method = method->get<std::string>();
        if (auto arg = e.find("arg"); arg != e.end()) b.arg = *arg;
        auto target = e.find("target");
        if (target == e.end() || !target->is_string()) {
            ok = c.fail("\"target\" must be a component path such as \"/Canvas/Menu#MenuScript\"");
            continue;
        }
        if (!c.reference) {
            ok = c.fail("references are not allowed here");
            continue;
        }
        RefRequest req;
        req.path = target->get<std::string>();
        req.wantsObject = false;
        // Accepts any component here, so that assign can explain what is wrong with the one found.
        req.matches = [](Component*) { return true; };
        // Holds a reference to the element and reads its method and arg when called, so the vector
        // must not reallocate before then. On an error the target stays empty and invoke() skips
        // the binding.
        req.assign = [&b](Object* o) -> std::string {
            auto* comp = dynamic_cast<Component*>(o);
            if (!comp) return "the event target is not a component";
            std::string error = methodError(*comp, b.method, !b.arg.is_null());
            if (error.empty()) b.target = comp;
            return error;
        };
        c.reference(std::move(req), c.location());
    }
    c.field = base;
    return ok;
}

Json Codec<EventList>::write(const EventList& v) {
    Json a = Json::array();
    for (auto& b : v.bindings) {
        Json e = {{"target", objectPath(b.target.get())}, {"method", b.method}};
        // A null arg means "pass the event's value", the same as a missing key, so it is left out.
        if (!b.arg.is_null()) e["arg"] = b.arg;
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace wg
