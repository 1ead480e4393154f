#pragma once
// AssignPlayerPos: at its first tick puts `Player` on the start point `Position` (world position,
// then world rotation).
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AssignPlayerPos : public ScriptComponent {
  public:
    Ref<SceneObject> Player;
    Ref<SceneObject> Position;

    static void describe(Describe<AssignPlayerPos>& d);

    void onFirstTick() override;
};

}  // namespace wg
