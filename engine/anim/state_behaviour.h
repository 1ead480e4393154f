#pragma once
// StateBehaviour: a script attached to a state of an AnimParams state graph rather than to an
// object. It is registered like any component type and named in the state's "behaviours" list;
// each AnimParams makes its own instance per state. Its object() is the AnimParams' object.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/codec.h"

namespace wg {

class AnimParams;

class StateBehaviour : public Component {
  public:
    virtual void onStateEnter(AnimParams&, const std::string& /*state*/) {}
    virtual void onStateExit(AnimParams&, const std::string& /*state*/) {}
};

// A state's behaviour, by its registered type name; checked against the registry as it is read.
struct StateBehaviourName {
    std::string type;
};

template <>
struct Codec<StateBehaviourName> {
    static std::string name() { return "state behaviour type name"; }
    static bool read(const Json& j, StateBehaviourName& v, ReadContext& c);
    static Json write(const StateBehaviourName& v) { return v.type; }
};

}  // namespace wg
