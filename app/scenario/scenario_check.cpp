/*
 * Looks up the names that each step uses in the type registry and the key table, and adds what it
 * cannot find to the scenario's own error list. Because problems land beside the parser's errors,
 * a scenario with a wrong name is refused by runScenario in the same way as one with bad syntax.
 */
#include "app/scenario/scenario_check.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/reflect/registry.h"

namespace wg::scenario {

namespace {

std::string checkCall(const Step& s, const TypeInfo& t) {
    const MethodInfo* m = t.method(s.name);
    if (!m) {
        std::string names;
        for (auto& each : t.methods) names += (names.empty() ? "" : ", ") + each.name;
        return "no method " + s.name + " on " + t.name + (names.empty() ? "" : " (it has: " + names + ")");
    }
    // A null value stands for a step written without an argument, so the two checks here compare
    // its presence with the method's signature; the argument's type is not checked.
    if (m->argType.empty() && !s.value.is_null()) return t.name + "." + s.name + " takes no argument";
    if (!m->argType.empty() && s.value.is_null())
        return t.name + "." + s.name + " takes an argument (" + m->argType + ")";
    return "";
}

std::string checkStep(const Step& s, const TypeRegistry& registry) {
    bool call = s.verb == Verb::Call;
    bool field = s.verb == Verb::Expect && s.expect == ExpectKind::Field;
    bool flag = s.verb == Verb::Expect && (s.expect == ExpectKind::Enabled || s.expect == ExpectKind::Disabled);
    if (call || field || flag) {
        const TypeInfo* t = registry.find(s.type);
        if (!t) return "unknown component type " + s.type;
        if (call) return checkCall(s, *t);
        // Enabled and disabled name only a component type, so there is no member to look up.
        if (flag) return "";
        if (!t->field(s.name)) return "no field " + s.name + " on " + s.type;
    }
    if ((s.verb == Verb::KeyDown || s.verb == Verb::KeyUp || s.verb == Verb::KeyTap) && !keyFromName(s.name))
        return "unknown key " + s.name;
    return "";
}

}  // namespace

void checkNames(Scenario& scenario, const TypeRegistry& registry) {
    for (const Step& s : scenario.steps)
        if (std::string error = checkStep(s, registry); !error.empty())
            scenario.errors.push_back({s.line, error});
    // Puts the name errors among the parser's by line; a stable sort keeps the found order of two
    // errors on one line.
    std::stable_sort(scenario.errors.begin(), scenario.errors.end(),
                     [](const ParseError& a, const ParseError& b) { return a.line < b.line; });
}

}  // namespace wg::scenario
