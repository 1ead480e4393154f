#pragma once
// ScriptKinds: tells the scripts among an object's components by their class, asking
// dynamic_cast once per class. A trigger's events walk the components of both objects at every
// step of an overlap that somebody hears, and most of that walk was dynamic_cast.
#include "engine/core/class_memo.h"
#include "engine/core/script_component.h"

namespace wg {

class ScriptKinds {
  public:
    // The component as a script, or null: what dynamic_cast<ScriptComponent*> answers.
    ScriptComponent* asScript(Component& component) {
        const bool script = memo_.of(component, [](const Component& c) {
            return dynamic_cast<const ScriptComponent*>(&c) != nullptr;
        });
        return script ? static_cast<ScriptComponent*>(&component) : nullptr;
    }

  private:
    ClassMemo<bool> memo_;
};

}  // namespace wg
