#pragma once
// CheckTriggers: on the player's character, reacts to the tagged trigger volumes it enters:
// "Target" parks once (fade and notice at once, the task advance 1.5 s later), "GameOver" fails the
// level, "Water" switches the footstep splash on (leaving it switches it off), "Cage" advances the
// task sequence at once, "Door" opens the volume's SlidingDoor and hides its minimap marker, and
// "Damage" kills the character once.
//
// The minimap marker of a door is the first object carrying a MinimapMarker on the door volume's
// object or below it; an object named "MiniMapMarker" there serves when none carries one.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

inline constexpr const char* kMiniMapMarkerName = "MiniMapMarker";

class CheckTriggers : public ScriptComponent {
  public:
    bool IsOnce = false;

    static void describe(Describe<CheckTriggers>& d);

    void onTriggerEnter(Collider& volume) override;
    void onTriggerExit(Collider& volume) override;

    bool damageTaken() const { return IsCollide; }

  private:
    TimedRoutine ReactTo(Ref<SceneObject> volume, std::string tag);
    void OpenDoorOf(SceneObject& volume);

    bool IsCollide = false;
};

}  // namespace wg
