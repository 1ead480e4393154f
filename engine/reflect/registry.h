#pragma once
// TypeRegistry: every component type that scene files may name. Filled explicitly by each
// module's register function, called from one place (no static initialisers).
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/type_info.h"

namespace wg {

class TypeRegistry {
  public:
    static TypeRegistry& global();

    // Registers component type T under name (its scene-file type name). Registering twice is harmless.
    template <class T>
    TypeInfo& add(const std::string& name) {
        if (TypeInfo* existing = findMutable(name)) return *existing;
        TypeInfo& t = types_.emplace_back();
        t.name = name;
        t.type = typeid(T);
        t.create = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            if constexpr (std::is_base_of_v<ScriptComponent, T>) c->template takeHooksOf<T>();
            return c;
        };
        t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (requires(Describe<T> & d) { T::describe(d); }) {
            Describe<T> d{t};
            T::describe(d);
        }
        byName_[t.name] = &t;
        byType_[t.type] = &t;
        return t;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& t) const;
    std::vector<const TypeInfo*> all() const;
    // Creates a component by type name, with its hooks set; nullptr for an unknown name.
    std::unique_ptr<Component> create(std::string_view name) const;

  private:
    TypeInfo* findMutable(std::string_view name);
    std::deque<TypeInfo> types_;  // stable addresses
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace wg
