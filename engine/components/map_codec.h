/*
 * Reads and writes a string-keyed map as a JSON object, leaving each value to the codec of its own
 * type, so any type with a codec can be a map value.
 */
#pragma once
// Scene-file form of a map from names to values: a JSON object { "Name": VALUE, ... }.
#include <map>
#include <string>

#include "engine/reflect/codec.h"

namespace wg {

template <class T>
struct Codec<std::map<std::string, T, std::less<>>> {
    using Map = std::map<std::string, T, std::less<>>;
    static std::string name() { return "map of names to " + Codec<T>::name(); }
    static bool read(const Json& j, Map& m, ReadContext& c) {
        if (!j.is_object()) return c.fail("expected an object of names to values, found " + jsonKind(j));
        // A value that fails is left out while the rest are still read, so after a false result
        // the map may be partly filled.
        m.clear();
        bool ok = true;
        std::string base = c.field;
        for (auto& [key, value] : j.items()) {
            // Errors name the entry: field speeds with key walk becomes speeds["walk"]. The base
            // is put back after the loop.
            c.field = base + "[\"" + key + "\"]";
            T v{};
            if (Codec<T>::read(value, v, c))
                m[key] = v;
            else
                ok = false;
        }
        c.field = base;
        return ok;
    }
    static Json write(const Map& m) {
        Json o = Json::object();
        for (auto& [k, v] : m) o[k] = Codec<T>::write(v);
        return o;
    }
};

}  // namespace wg
