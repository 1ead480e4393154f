#pragma once
// AILook: turns its object towards the nearest object carrying one of TargetTag's tags. The search
// restarts its best distance for each tag, so the choice is the nearest object of the last tag in
// the list that has any; the chosen object stays the target until it is destroyed. The object the
// script sits on is never its own target (it would face nothing for good).
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AILook : public ScriptComponent {
  public:
    std::vector<std::string> TargetTag{"Enemy"};

    static void describe(Describe<AILook>& d) { d.field("TargetTag", &AILook::TargetTag); }

    void onPhysicsTick() override;

    SceneObject* currentTarget() const { return target.get(); }
    float chosenAt() const { return timeAIattack; }

  private:
    void search();

    Ref<SceneObject> target;
    float timeAIattack = 0.0f;
};

}  // namespace wg
