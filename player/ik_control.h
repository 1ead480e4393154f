#pragma once
// IKControl: pins the character's hands and feet to designer-placed points through the animation
// controller's IK goals, in each IK pass, while `ikActive`. With `ikActive` off only the right
// hand's weights are dropped to 0.
#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

struct IKPointsClass {
    Ref<SceneObject> rightHand;
    Ref<SceneObject> leftHand;
    Ref<SceneObject> rightFoot;
    Ref<SceneObject> leftFoot;

    static void describe(Describe<IKPointsClass>& d);
};

class IKControl : public ScriptComponent {
  public:
    bool ikActive = false;
    IKPointsClass IKPoints;
    Ref<SceneObject> player;

    static void describe(Describe<IKControl>& d);

    void onCreate() override;
    void onIKPass() override;

    // Bound by animation events; it does nothing.
    void DisableRagdoll(bool) {}

  protected:
    Ref<AnimParams> animator;
};

}  // namespace wg
