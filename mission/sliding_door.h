#pragma once
// SlidingDoor: a set of doors that slide to their open local positions along the out-back curve
// when OpenTheDoor is called (by the "Door" trigger check, or the space key released). A door
// already moving is left alone; one whose object is hidden mid-motion holds there and finishes when
// it is shown again (the tween runner's rule). When a door of a level-complete set finishes, the
// level completes. Doors never close. A set that carries an AudioSource plays it as its doors start.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class SlidingDoor : public ScriptComponent {
  public:
    struct DoorAndPosition {
        glm::vec3 MoveToPoint{0.0f};
        Ref<SceneObject> Door;
        bool IsTweeining = false;
        float TimeToOpen = 1;

        static void describe(Describe<DoorAndPosition>& d);
    };

    std::vector<DoorAndPosition> MoveAbleDoors;
    bool IsLevelCompleteDoor = false;

    static void describe(Describe<SlidingDoor>& d);

    void onTick() override;

    void OpenTheDoor();
    void CloseTheDoor() {}

  private:
    void DoorOpened(size_t entry);
};

}  // namespace wg
