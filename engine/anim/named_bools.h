#pragma once
// NamedBools: an animation controller's boolean parameters, by name. Scripts set them every frame,
// so they lie side by side in one array (a controller has a handful), and a look-up reads a few
// neighbouring lines instead of a tree's scattered nodes. Kept in name order, so a scene file
// written back lists them as it would a map. Scene-file form: a JSON object { "Name": true, ... }.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/map_codec.h"

namespace wg {

class NamedBools {
  public:
    struct Entry {
        std::string name;
        bool value = false;
    };

    bool* find(std::string_view name) {
        for (Entry& e : entries_)
            if (e.name == name) return &e.value;
        return nullptr;
    }
    const bool* find(std::string_view name) const { return const_cast<NamedBools*>(this)->find(name); }
    // Adds the name with `initial`, or keeps the value it already has.
    void declare(std::string name, bool initial) {
        auto at = entries_.begin();
        while (at != entries_.end() && at->name < name) ++at;
        if (at == entries_.end() || at->name != name) entries_.insert(at, Entry{std::move(name), initial});
    }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;  // in name order, names unique
};

// Read and written as the map of names to booleans it stands for: the same form, the same errors.
template <>
struct Codec<NamedBools> {
    using Map = std::map<std::string, bool, std::less<>>;
    static std::string name() { return Codec<Map>::name(); }
    static bool read(const Json& j, NamedBools& bools, ReadContext& c) {
        Map m;
        const bool ok = Codec<Map>::read(j, m, c);
        if (!j.is_object()) return ok;  // refused as a whole: the parameters stay as they were
        bools.clear();
        for (auto& [name, value] : m) bools.declare(name, value);
        return ok;
    }
    static Json write(const NamedBools& bools) {
        Map m;
        for (const auto& e : bools) m.emplace(e.name, e.value);
        return Codec<Map>::write(m);
    }
};

}  // namespace wg
