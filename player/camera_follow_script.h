#pragma once
// CameraFollowScript: the chase camera of the player's character or vehicle. It runs in the late
// tick, after everything else has moved, stays `distance` behind the target along its own eased
// heading, at its own eased height, and aims `changeAngle` above the target.
//
// findBikeTarget: no bike object exists in the game's scenes, so with the flag set the camera keeps
// following the designer's `target`; the flag is kept so that scenes which set it still load.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "player/camera_clearance.h"

namespace wg {

class CameraFollowScript : public ScriptComponent {
  public:
    Ref<SceneObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
    float changeAngle = 0.0f;
    bool findBikeTarget = false;

    static void describe(Describe<CameraFollowScript>& d) {
        d.field("target", &CameraFollowScript::target);
        d.field("distance", &CameraFollowScript::distance);
        d.field("height", &CameraFollowScript::height);
        d.field("rotationDamping", &CameraFollowScript::rotationDamping);
        d.field("heightDamping", &CameraFollowScript::heightDamping);
        d.field("changeAngle", &CameraFollowScript::changeAngle);
        d.field("findBikeTarget", &CameraFollowScript::findBikeTarget);
    }

    void onLateTick() override;

  private:
    CameraClearance clearance_;
};

}  // namespace wg
