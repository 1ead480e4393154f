#pragma once
// What the engine knows of a described class: its designer fields and bindable methods, listed
// once in the class's static describe(). Scene files, button events, copies and state dumps all
// work from this one list.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"

namespace wg {

using Json = nlohmann::json;
class Component;
struct ReadContext;

struct FieldInfo {
    std::string name;
    std::string typeName;  // as a designer reads it: "int", "float", "list of LevelsData", ...
    std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self)> write;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* self, const std::function<void(RefBase&)>& visit)> visitRefs;
};

struct MethodInfo {
    std::string name;
    std::string argType;  // empty: takes no argument
    // Calls the method; returns an error text (empty on success).
    std::function<std::string(void* self, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Components only.
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> self;
    std::function<bool(const Component*)> isInstance;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* method(std::string_view n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
    void copyFields(Component* dst, Component* src) const {
        for (auto& f : fields) f.copy(self(dst), self(src));
    }
    void visitRefs(Component* c, const std::function<void(RefBase&)>& visit) const {
        for (auto& f : fields) f.visitRefs(self(c), visit);
    }
    Json writeField(Component* c, std::string_view n) const {
        const FieldInfo* f = field(n);
        return f ? f->write(self(c)) : Json();
    }
    std::string callMethod(Component* c, std::string_view n, const Json& arg = Json()) const {
        const MethodInfo* m = method(n);
        if (!m) return "no method " + std::string(n) + " on " + name;
        return m->call(self(c), arg);
    }
};

}  // namespace wg
