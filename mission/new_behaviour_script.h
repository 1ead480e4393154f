#pragma once
// NewBehaviourScript: a hurting volume. Each time a collider tagged "Player" enters it, 10 is taken
// straight from the current health of that object's Health: a plain subtraction that raises no
// damage and starts no death, even at 0 or below.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class NewBehaviourScript : public ScriptComponent {
  public:
    static void describe(Describe<NewBehaviourScript>&) {}

    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Player"; }  // all it reacts to
};

}  // namespace wg
