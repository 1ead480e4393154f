#pragma once
// SmoothFollowCamera: the chase camera run in the ordinary tick; it aims at the target itself. With
// its dampings of 3 it closes about 5 % of the heading and height gap per frame at 60 frames a second.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "player/camera_clearance.h"

namespace wg {

class SmoothFollowCamera : public ScriptComponent {
  public:
    Ref<SceneObject> target;
    float distance = 15.0f;
    float height = 5.0f;
    float heightDamping = 3.0f;
    float rotationDamping = 3.0f;

    static void describe(Describe<SmoothFollowCamera>& d) {
        d.field("target", &SmoothFollowCamera::target);
        d.field("distance", &SmoothFollowCamera::distance);
        d.field("height", &SmoothFollowCamera::height);
        d.field("heightDamping", &SmoothFollowCamera::heightDamping);
        d.field("rotationDamping", &SmoothFollowCamera::rotationDamping);
    }

    void onTick() override;

  private:
    CameraClearance clearance_;
};

}  // namespace wg
