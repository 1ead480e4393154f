#pragma once
// AutoAssignPlayerPosition: at every activation of its object copies the start point's local
// position and rotation onto `Player` (the two share a parent), so each showing re-places the player.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoAssignPlayerPosition : public ScriptComponent {
  public:
    Ref<SceneObject> Player;
    Ref<SceneObject> PlayerPosition;

    static void describe(Describe<AutoAssignPlayerPosition>& d);

    void onActivate() override;
};

}  // namespace wg
