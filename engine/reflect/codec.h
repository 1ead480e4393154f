/*
 * Converts field values between C++ and JSON through a Codec specialisation picked at compile time
 * from the field's type. A read that meets JSON of the wrong kind reports through
 * ReadContext::fail and returns false, so one pass can collect several errors. The list and record
 * codecs hand each part to that part's own codec, extending the field path in the context and
 * restoring it afterwards. References are only queued here, as a RefRequest whose callback writes
 * into the field later, so the value being read must stay at its address until then.
 */
#pragma once
// Codecs: how each field type reads from and writes to scene-file JSON.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/text_rules.h"
#include "engine/reflect/type_info.h"

namespace wg {

// A reference read from a file, resolved once every object of the file exists.
struct RefRequest {
    std::string path;         // "/A/B" or "/A/B#Type"
    bool wantsObject = true;  // a SceneObject reference (else a component)
    std::string expectedType;
    // Left empty for object references; only the component case of the Ref codec fills it.
    std::function<bool(Component*)> matches;  // component references: is this the wanted type?
    // Assigns the resolved target; returns an error text (empty on success).
    std::function<std::string(Object*)> assign;
};

struct ReadContext {
    std::vector<std::string>* errors = nullptr;
    std::string where;  // "file: /Object/Path: Type" (set by the loader)
    std::string field;  // the field being read, with record and list steps ("Data[2].Time")
    std::function<void(RefRequest, const std::string& where)> reference;  // null: references refused

    // Returns false so that a codec can report and leave in one statement. With where "f: /A: T"
    // and field "Data[2].Time" the entry reads "f: /A: T.Data[2].Time: " and then the message.
    // Without an error list the message is dropped, but the read still fails.
    bool fail(const std::string& message) {
        if (errors) errors->push_back(where + (field.empty() ? "" : "." + field) + ": " + message);
        return false;
    }
    std::string location() const { return where + (field.empty() ? "" : "." + field); }
};

// Enumerations describe their names with WG_ENUM next to the enum (found by argument lookup).
struct EnumEntry {
    const char* name;
    int value;
};
// Use it in the enum's own namespace, or argument lookup will not find the function. The table is
// a function static, so pointers to it stay valid after the call.
#define WG_ENUM(E, ...)                                               \
    inline const std::vector<::wg::EnumEntry>& wgEnumTable(E*) {      \
        static const std::vector<::wg::EnumEntry> table{__VA_ARGS__}; \
        return table;                                                 \
    }

// Only declared here, because describe.h, which defines it, includes this header.
template <class T>
struct Describe;

// Components are kept out: a component is referred to by path, not stored inline as a record.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(Describe<T> & d) {
    T::describe(d);
};

const TypeInfo& recordInfo(const std::type_info& t, const std::function<void(TypeInfo&)>& build);

// No general definition, so describing a field of a type without a codec fails to compile.
template <class T, class = void>
struct Codec;

std::string jsonKind(const Json& j);

// Whether a finite value lies within a floating type's range (max is that type's largest value).
inline bool fitsFloat(double d, double max) {
    // NaN fails both comparisons and the infinities fail one, so none of them counts as fitting.
    return d >= -max && d <= max;
}

// Whether a whole JSON number fits an int, unsigned values above the signed range included.
inline bool fitsInt(const Json& j) {
    // Compared as unsigned first: 18446744073709551615 fetched as a signed number would turn into
    // -1 and pass.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= std::numeric_limits<int>::max();
    long long n = j.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

template <>
struct Codec<bool> {
    static std::string name() { return "bool"; }
    static bool read(const Json& j, bool& v, ReadContext& c) {
        // Numbers are not taken as truth values: 0 and 1 are refused.
        if (!j.is_boolean()) return c.fail("expected true or false, found " + jsonKind(j));
        v = j.get<bool>();
        return true;
    }
    static Json write(const bool& v) { return v; }
};

template <>
struct Codec<int> {
    static std::string name() { return "int"; }
    static bool read(const Json& j, int& v, ReadContext& c) {
        constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        if (j.is_number()) {
            double d = j.get<double>();
            // Must come before the casts below, since converting an out-of-range double to int is
            // undefined. A double holds every 32-bit int exactly, so the limits themselves pass.
            if (d < lo || d > hi) return c.fail("number out of range for a whole number");
            if (j.is_number_integer()) {
                v = static_cast<int>(j.get<long long>());
                return true;
            }
            // A fraction-style number is accepted when nothing is lost: 3.0 reads as 3, while 3.5
            // becomes 3 in the cast, differs, and falls through to the error.
            if (d == static_cast<double>(static_cast<int>(d))) {
                v = static_cast<int>(d);
                return true;
            }
        }
        return c.fail("expected a whole number, found " + jsonKind(j));
    }
    static Json write(const int& v) { return v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct Codec<F> {
    static std::string name() { return "float"; }
    static bool read(const Json& j, F& v, ReadContext& c) {
        if (!j.is_number()) return c.fail("expected a number, found " + jsonKind(j));
        // Checked as a double before narrowing: 1e39 is a fine double but exceeds the largest
        // float, so a float field refuses it.
        if (!fitsFloat(j.get<double>(), std::numeric_limits<F>::max()))
            return c.fail("number out of range: " + j.dump());
        v = j.get<F>();
        return true;
    }
    static Json write(const F& v) { return v; }
};

template <>
struct Codec<std::string> {
    static std::string name() { return "string"; }
    static bool read(const Json& j, std::string& v, ReadContext& c) {
        if (!j.is_string()) return c.fail("expected a string, found " + jsonKind(j));
        v = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct Codec<Json> {
    static std::string name() { return "any value"; }
    static bool read(const Json& j, Json& v, ReadContext&) {
        v = j;
        return true;
    }
    static Json write(const Json& v) { return v; }
};

bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c);

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string name() { return "vector of " + std::to_string(N); }
    static bool read(const Json& j, V& v, ReadContext& c) {
        // Read into a local array first, so a list that fails halfway leaves v as it was. The last
        // slot's 1 survives only when a four-part vector is given three numbers.
        float f[4] = {0, 0, 0, 1};
        // A colour [r,g,b] reads with alpha 1.
        if (!readFloats(j, f, N == 4 ? 3 : N, N, c)) return false;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return true;
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <>
struct Codec<glm::quat> {
    static std::string name() { return "rotation in degrees [x,y,z]"; }
    static bool read(const Json& j, glm::quat& q, ReadContext& c) {
        float f[3];
        if (!readFloats(j, f, 3, 3, c)) return false;
        // The file holds degrees, while glm builds the quaternion from radians.
        q = glm::quat(glm::radians(glm::vec3(f[0], f[1], f[2])));
        return true;
    }
    // The angles may differ from those read while meaning the same rotation, because glm takes the
    // middle angle from an arcsine, within -90 to 90. For example [0,120,0] comes back as about
    // [180,60,180].
    static Json write(const glm::quat& q) {
        glm::vec3 e = glm::degrees(glm::eulerAngles(q));
        return Json::array({e.x, e.y, e.z});
    }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    // Null when the enum has no WG_ENUM table. The null E* only selects the overload and is never
    // dereferenced.
    static const std::vector<EnumEntry>* table() {
        if constexpr (requires { wgEnumTable(static_cast<E*>(nullptr)); })
            return &wgEnumTable(static_cast<E*>(nullptr));
        else
            return nullptr;
    }
    static std::string name() { return "enumeration"; }
    static bool read(const Json& j, E& v, ReadContext& c) {
        const auto* t = table();
        if (j.is_number_integer()) {
            // Read whole first: 4294967297 must not wrap round to 1.
            if (!fitsInt(j)) return c.fail("no enumeration value " + j.dump());
            int n = static_cast<int>(j.get<long long>());
            // With a table, only listed numbers are accepted; without one, any number that fits an
            // int is.
            if (t) {
                bool known = false;
                for (auto& e : *t) known = known || e.value == n;
                if (!known) return c.fail("no enumeration value " + std::to_string(n));
            }
            v = static_cast<E>(n);
            return true;
        }
        // Names need a table; for an enum without one a string ends in the error at the bottom.
        if (j.is_string() && t) {
            for (auto& e : *t)
                if (j.get<std::string>() == e.name) {
                    v = static_cast<E>(e.value);
                    return true;
                }
            std::string names;
            for (auto& e : *t) names += (names.empty() ? "" : ", ") + std::string(e.name);
            return c.fail("unknown value " + quotedForMessage(j.get_ref<const std::string&>()) + " (one of: " + names + ")");
        }
        return c.fail("expected an enumeration name or number, found " + jsonKind(j));
    }
    // Writes the first name listed for the value, or the plain number when no name matches.
    static Json write(const E& v) {
        if (const auto* t = table())
            for (auto& e : *t)
                if (e.value == static_cast<int>(v)) return e.name;
        return static_cast<int>(v);
    }
};

std::string objectPath(const Object* o);  // "/A/B" or "/A/B#Type", "" for none

template <class T>
struct Codec<Ref<T>> {
    static constexpr bool isObject = std::is_same_v<T, SceneObject>;
    static std::string name() { return isObject ? "object reference" : "component reference"; }
    // True means the path was accepted and queued, not that its target exists. Apart from null,
    // which clears r at once, r keeps its old value until assign runs.
    static bool read(const Json& j, Ref<T>& r, ReadContext& c) {
        if (j.is_null()) {
            r.reset();
            return true;
        }
        if (!j.is_string()) return c.fail("expected a reference path or null, found " + jsonKind(j));
        // Method arguments are read with such a context (see Describe::method), so they cannot
        // hold references.
        if (!c.reference) return c.fail("references are not allowed here");
        const std::string& path = j.get_ref<const std::string&>();
        if (std::string why = addressProblem(path, "a reference path"); !why.empty()) return c.fail(why);
        RefRequest req;
        req.path = path;
        req.wantsObject = isObject;
        if constexpr (!isObject)
            req.matches = [](Component* comp) { return dynamic_cast<T*>(comp) != nullptr; };
        // Captures r by address: the field must neither move nor be destroyed before the request
        // is resolved.
        req.assign = [&r](Object* o) -> std::string {
            return r.assignObject(o) ? "" : "the reference points at the wrong kind of object";
        };
        // The location is taken now, because c.field will have moved on by the time the request is
        // resolved.
        c.reference(std::move(req), c.location());
        return true;
    }
    // A reference to nothing, or to an object no longer alive, has an empty path and is written as
    // null.
    static Json write(const Ref<T>& r) {
        std::string p = objectPath(r.get());
        return p.empty() ? Json() : Json(p);
    }
    static void visitRefs(Ref<T>& r, const std::function<void(RefBase&)>& f) { f(r); }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string name() { return "list of " + Codec<T>::name(); }
    static bool read(const Json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) return c.fail("expected a list, found " + jsonKind(j));
        // Clearing before resizing gives every element a fresh default, so no old values show
        // through where an element fails to read.
        v.clear();
        v.resize(j.size());  // sized first: deferred references point into the elements
        bool ok = true;
        std::string base = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = base + "[" + std::to_string(i) + "]";
            // The read stands before "&& ok" so that it still runs after an earlier failure, and
            // every bad element is reported.
            ok = Codec<T>::read(j[i], v[i], c) && ok;
        }
        c.field = base;
        return ok;
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(Codec<T>::write(e));
        return a;
    }
    static void visitRefs(std::vector<T>& v, const std::function<void(RefBase&)>& f) {
        // Lists whose element codec has no visitRefs, such as lists of numbers, compile to nothing
        // here.
        if constexpr (requires(T & t) { Codec<T>::visitRefs(t, f); })
            for (auto& e : v) Codec<T>::visitRefs(e, f);
    }
};

std::string readableTypeName(const std::type_info& t);

template <DescribedRecord T>
struct Codec<T> {
    // Built on first use (Describe<T> is complete by then: describe.h comes with every describe()).
    static const TypeInfo& info() {
        // The static reference keeps later calls away from recordInfo and its lock.
        static const TypeInfo& built = recordInfo(typeid(T), [](TypeInfo& t) {
            t.name = readableTypeName(typeid(T));
            t.type = typeid(T);
            Describe<T> d{t};
            T::describe(d);
        });
        return built;
    }
    static std::string name() { return info().name; }
    // Fields the JSON does not name keep the value they have in v. An unknown key makes the result
    // false, but the remaining keys are still read.
    static bool read(const Json& j, T& v, ReadContext& c) {
        if (!j.is_object()) return c.fail("expected a record (an object of fields), found " + jsonKind(j));
        const TypeInfo& t = info();
        bool ok = true;
        std::string base = c.field;
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = t.field(key);
            // Only the reported path uses the printable key; the lookup above uses the raw one.
            // Inside "Data[2]" the key "Time" gives "Data[2].Time".
            c.field = base.empty() ? printable(key) : base + "." + printable(key);
            if (!f) {
                ok = c.fail("unknown field of " + t.name);
                continue;
            }
            ok = f->read(&v, value, c) && ok;
        }
        c.field = base;
        return ok;
    }
    static Json write(const T& v) {
        Json o = Json::object();
        for (auto& f : info().fields) o[f.name] = f.write(&v);
        return o;
    }
    // Goes through the field list, so references nested in lists and inner records are reached
    // too.
    static void visitRefs(T& v, const std::function<void(RefBase&)>& f) {
        for (auto& field : info().fields) field.visitRefs(&v, f);
    }
};

}  // namespace wg
