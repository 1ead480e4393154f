#pragma once
// AnimalTrigger: the detection volume of an AttackingAnimal (a trigger on the predator or one of its
// children). The player entering it becomes the predator's target and the predator turns on it.
#include "creatures/attacking_animal.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AnimalTrigger : public ScriptComponent {
  public:
    Ref<AttackingAnimal> AI;

    static void describe(Describe<AnimalTrigger>& d) { d.field("AI", &AnimalTrigger::AI); }

    void onFirstTick() override;
    void onTriggerEnter(Collider& other) override;
    std::string_view triggerTag() const override { return "Player"; }  // all it reacts to
};

}  // namespace wg
