/*
 * Parses words into expected values and key prefixes, then compares them with a store and words
 * each mismatch as one line. The two functions share only the SaveExpectations: the parser appends
 * to it without clearing it, and the check reads it.
 */
#include "app/desktop/view/save_expectation.h"

#include <algorithm>
#include <charconv>

namespace wg {

std::string parseSaveExpectations(const std::vector<std::string>& words, SaveExpectations& out) {
    for (const std::string& w : words) {
        // A bare "only:" fails the size test and falls through to the KEY=VALUE parse, which
        // refuses it for want of an '='.
        if (w.rfind("only:", 0) == 0 && w.size() > 5) {
            out.onlyPrefixes.push_back(w.substr(5));
            continue;
        }
        size_t eq = w.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == w.size())
            return "\"" + w + "\": expected KEY=VALUE, KEY=absent or only:PREFIX";
        SaveExpectations::Value v;
        v.key = w.substr(0, eq);
        std::string value = w.substr(eq + 1);
        if (value == "absent") {
            v.absent = true;
        } else {
            // from_chars also stops quietly at the first character that is no digit, so the end
            // test is what refuses "12x"; a number too large for int comes back in ec.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v.value);
            if (ec != std::errc() || end != value.data() + value.size())
                return "\"" + w + "\": the value must be a whole number or absent";
        }
        out.values.push_back(v);
    }
    return "";
}

std::vector<std::string> checkSaveExpectations(const SavedStore& store, const SaveExpectations& expected) {
    std::vector<std::string> faults;
    for (const SaveExpectations::Value& v : expected.values) {
        bool has = store.hasKey(v.key);
        if (v.absent && has)
            faults.push_back(v.key + ": expected absent, holds " + std::to_string(store.getInt(v.key)));
        else if (!v.absent && !has)
            faults.push_back(v.key + ": expected " + std::to_string(v.value) + ", not stored");
        else if (!v.absent && store.getInt(v.key) != v.value)
            faults.push_back(v.key + ": expected " + std::to_string(v.value) + ", holds " +
                             std::to_string(store.getInt(v.key)));
    }
    // A key expected absent also counts as named here, so if it is stored only the loop above
    // reports it.
    for (const std::string& prefix : expected.onlyPrefixes)
        for (const SavedStore::Entry& e : store.entries()) {
            if (e.key.rfind(prefix, 0) != 0) continue;
            bool named = std::any_of(expected.values.begin(), expected.values.end(),
                                     [&](const SaveExpectations::Value& v) { return v.key == e.key; });
            if (!named) faults.push_back(e.key + ": stored, but no step of the flow earns it");
        }
    return faults;
}

}  // namespace wg
