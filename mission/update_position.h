#pragma once
// UpdatePosition: keeps its object on `Anchor` (position only) without colliding with it, and, with
// IsYRotate, turns it about its own vertical axis by the heading of `AnchorRotation` each time its
// model is shown and again, the same way, each time it is hidden.
//
// Decisions: the model is the first MeshRenderer on the object or its descendants (the engine has
// no separate skinned renderer); it counts as shown while it is enabled and its object is active, so
// hiding the model's object turns as hiding the renderer does. The heading is the yaw of the start
// point's forward direction, in degrees.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class UpdatePosition : public ScriptComponent {
  public:
    Ref<SceneObject> Anchor;
    Ref<SceneObject> AnchorRotation;
    bool IsYRotate = false;
    bool IsOnce = false;

    static void describe(Describe<UpdatePosition>& d);

    void onFirstTick() override;
    void onTick() override;

  private:
    float heading() const;
};

}  // namespace wg
