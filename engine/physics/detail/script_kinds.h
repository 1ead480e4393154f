#pragma once
// ScriptKinds: tells the scripts among an object's components by their class, asking
// dynamic_cast once per class. A trigger's events walk the components of both objects at every
// step of an overlap that somebody hears, and most of that walk was dynamic_cast.
#include <typeinfo>
#include <unordered_map>

#include "engine/core/script_component.h"

namespace wg {

class ScriptKinds {
  public:
    // The component as a script, or null: what dynamic_cast<ScriptComponent*> answers.
    ScriptComponent* asScript(Component& component) {
        const std::type_info* type = &typeid(component);
        auto it = known_.find(type);
        if (it == known_.end())
            it = known_.emplace(type, dynamic_cast<ScriptComponent*>(&component) != nullptr).first;
        return it->second ? static_cast<ScriptComponent*>(&component) : nullptr;
    }

  private:
    std::unordered_map<const std::type_info*, bool> known_;  // by the component's class
};

}  // namespace wg
