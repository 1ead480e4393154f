/*
 * Holds the lookups of the component registry, the separate store of record descriptions, and the
 * helpers the codecs share for messages, float lists and reference paths. Component types are
 * found by name or by C++ type, and both indexes point into one deque. Records are not registered
 * up front: recordInfo builds each one when its codec first asks.
 */
#include "engine/reflect/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

namespace wg {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::findMutable(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

// In order of registration. The pointers stay valid when more types are added, because a deque
// does not move its elements on emplace_back.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(&t);
    return out;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    if (!t) return nullptr;
    auto c = t->create();
    // Ties the new component to its registry entry, which outlives later registrations.
    c->setType(t);
    return c;
}

const TypeInfo& recordInfo(const std::type_info& type, const std::function<void(TypeInfo&)>& build) {
    static std::deque<TypeInfo> records;
    static std::unordered_map<std::type_index, TypeInfo*> index;
    // Recursive because build can come back here on the same thread: describing a field that is
    // itself a record asks for that record's info.
    static std::recursive_mutex guard;
    std::lock_guard lock(guard);
    if (auto it = index.find(type); it != index.end()) return *it->second;
    // A deque, so that t stays valid while build adds further records.
    TypeInfo& t = records.emplace_back();
    index[type] = &t;
    build(t);
    return t;
}

std::string readableTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used instead.
    std::string s = status == 0 && d ? d : t.name();
    // The demangled text is allocated with malloc and owned by the caller; freeing null does
    // nothing.
    std::free(d);
    // Drops the namespace: "wg::Material" becomes "Material".
    if (auto p = s.rfind("::"); p != std::string::npos) s = s.substr(p + 2);
    return s;
}

std::string jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// out needs room for maxCount floats. Only j.size() of them are written, so the caller's defaults
// remain in the rest; on failure the leading ones may already be overwritten.
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string want = minCount == maxCount
                               ? std::to_string(minCount)
                               : std::to_string(minCount) + " or " + std::to_string(maxCount);
        return c.fail("expected a list of " + want + " numbers, found " + jsonKind(j));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return c.fail("expected numbers in the list, found " + jsonKind(j[i]));
        if (!fitsFloat(j[i].get<double>(), std::numeric_limits<float>::max()))
            return c.fail("number out of range: " + j[i].dump());
        out[i] = j[i].get<float>();
    }
    return true;
}

std::string objectPath(const Object* o) {
    // Checked before path() is asked for, so a dead target is written like no target.
    if (!o || !o->alive()) return "";
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->object().path() + "#" + c->typeName();
    return "";
}

}  // namespace wg
