#pragma once
// MissionController: a second, simple sequence of child objects (the cut-scene stages of a level),
// stepped by CutSceneDuringLevel. Published in `instance`.
//
// OnMissionStart with MissionNum out of range skips the object that does not exist: with
// MissionNum 0 nothing is hidden, past the last stage nothing new is shown.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class MissionController : public ScriptComponent {
  public:
    static inline Ref<MissionController> instance;

    std::vector<Ref<SceneObject>> Missions;
    int MissionNum = 0;

    static void describe(Describe<MissionController>& d);

    void onFirstTick() override;

    void OnMissionStart();

  private:
    SceneObject* mission(int index) const;
};

}  // namespace wg
