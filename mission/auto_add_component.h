#pragma once
// AutoAddComponent: `Delay` seconds of game time after its first tick, adds one component of the
// kind `component_Name` to its own object: a rigid body with default settings (a floating object
// falls), an audio source without a clip, or a box collider fitted to the object.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoAddComponent : public ScriptComponent {
  public:
    enum class ComponentName : int32_t { RigidBody = 0, SoundSource = 1, BoxShape = 2 };

    float Delay = 0;
    ComponentName component_Name = ComponentName::RigidBody;

    static void describe(Describe<AutoAddComponent>& d);

    void onFirstTick() override;

  private:
    TimedRoutine AdDComponent_(ComponentName state);
};

WG_ENUM(AutoAddComponent::ComponentName, {"RigidBody", 0}, {"SoundSource", 1}, {"BoxShape", 2})

}  // namespace wg
