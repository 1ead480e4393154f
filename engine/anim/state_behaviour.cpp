/*
 * Accepts a type name only when the registry knows it and an instance proves to be a
 * StateBehaviour; the value is written last, so a failed read leaves it unchanged.
 */
#include "engine/anim/state_behaviour.h"

#include "engine/reflect/registry.h"

namespace wg {

bool Codec<StateBehaviourName>::read(const Json& j, StateBehaviourName& v, ReadContext& c) {
    if (!j.is_string()) return c.fail("expected a state behaviour type name, found " + jsonKind(j));
    std::string name = j.get<std::string>();
    const TypeInfo* t = TypeRegistry::global().find(name);
    if (!t) return c.fail("unknown type \"" + name + "\"");
    // The instance serves only the cast below, so reading a name runs that type's constructor.
    auto probe = t->create();
    if (!dynamic_cast<StateBehaviour*>(probe.get()))
        return c.fail("\"" + name + "\" is not a state behaviour");
    v.type = std::move(name);
    return true;
}

}  // namespace wg
