#pragma once
// CheckHealth: the first time its character's health is 2 or less, jumps the task sequence to task
// `SceneNumToSwitch` (counted from 1), once per scene load.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "platform/character/health.h"

namespace wg {

class CheckHealth : public ScriptComponent {
  public:
    Ref<Health> Hp;
    int SceneNumToSwitch = 1;
    bool hasSwitched = false;

    static void describe(Describe<CheckHealth>& d);

    void onFirstTick() override;
    void onTick() override;
};

}  // namespace wg
