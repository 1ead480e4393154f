#pragma once
// Describe<C>: the builder a class's static describe() fills in, once:
//
//   static void describe(Describe<gameManager>& d) {
//       d.field("LevelNumber", &gameManager::LevelNumber);
//       d.method("Pause", &gameManager::Pause);
//   }
//
// A class that keeps something worked out from its fields declares a public `void fieldsWritten()`:
// it is called after every field the reflection writes (a scene file, the inspector, a copy), so
// what it keeps is never older than the fields.
#include <string>
#include <type_traits>

#include "engine/reflect/codec.h"
#include "engine/reflect/type_info.h"

namespace wg {

template <class C>
struct Describe {
    TypeInfo& info;

    template <class M, class B>
    requires std::is_base_of_v<B, C> Describe& field(const char* name, M B::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<M>::name();
        f.read = [member](void* self, const Json& j, ReadContext& c) {
            const bool ok = Codec<M>::read(j, static_cast<C*>(self)->*member, c);
            written(self);
            return ok;
        };
        f.write = [member](const void* self) {
            return Codec<M>::write(static_cast<const C*>(self)->*member);
        };
        f.copy = [member](void* dst, const void* src) {
            static_cast<C*>(dst)->*member = static_cast<const C*>(src)->*member;
            written(dst);
        };
        f.visitRefs = [member](void* self, const std::function<void(RefBase&)>& visit) {
            if constexpr (requires(M & m) { Codec<M>::visitRefs(m, visit); })
                Codec<M>::visitRefs(static_cast<C*>(self)->*member, visit);
        };
        for (auto& existing : info.fields)
            if (existing.name == f.name) {
                existing = std::move(f);  // a subclass redescribes its base's field
                return *this;
            }
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A string field that holds an address the game opens (a web or store page): bounded in length
    // and free of control characters when read from a scene file.
    template <class B>
    requires std::is_base_of_v<B, C> Describe& address(const char* name, std::string B::*member) {
        field(name, member);
        FieldInfo& f = *fieldNamed(name);
        f.typeName = "address";
        f.read = [member](void* self, const Json& j, ReadContext& c) {
            if (j.is_string())
                if (std::string why = addressProblem(j.get_ref<const std::string&>(), "an address");
                    !why.empty())
                    return c.fail(why);
            const bool ok = Codec<std::string>::read(j, static_cast<C*>(self)->*member, c);
            written(self);
            return ok;
        };
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, C> Describe& method(const char* name, void (B::*fn)()) {
        addMethod(name, "", [fn](void* self, const Json&) -> std::string {
            (static_cast<C*>(self)->*fn)();
            return "";
        });
        return *this;
    }

    template <class B, class A>
    requires std::is_base_of_v<B, C> Describe& method(const char* name, void (B::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        addMethod(name, Codec<Arg>::name(), [fn](void* self, const Json& j) -> std::string {
            Arg value{};
            std::vector<std::string> errors;
            ReadContext ctx;
            ctx.errors = &errors;
            ctx.where = "argument";
            if (!Codec<Arg>::read(j, value, ctx)) return errors.empty() ? "bad argument" : errors.front();
            (static_cast<C*>(self)->*fn)(value);
            return "";
        });
        return *this;
    }

  private:
    static void written(void* self) {
        if constexpr (requires(C & c) { c.fieldsWritten(); }) static_cast<C*>(self)->fieldsWritten();
    }
    FieldInfo* fieldNamed(std::string_view name) {
        for (auto& f : info.fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    void addMethod(const char* name, std::string argType,
                   std::function<std::string(void*, const Json&)> call) {
        for (auto& m : info.methods)
            if (m.name == name) {
                m = MethodInfo{name, std::move(argType), std::move(call)};
                return;
            }
        info.methods.push_back(MethodInfo{name, std::move(argType), std::move(call)});
    }
};

}  // namespace wg
