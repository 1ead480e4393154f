#pragma once
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class SceneObject;

// Transparency and interactivity for an object and everything below it.
class UiGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;

    static void describe(Describe<UiGroup>& d) {
        d.field("alpha", &UiGroup::alpha);
        d.field("interactable", &UiGroup::interactable);
    }
};

// The product of the (0..1-clamped) alphas of the enabled groups on obj and its ancestors.
float groupAlpha(const SceneObject& obj);
// False when an enabled group on obj or an ancestor is not interactable.
bool groupsInteractable(const SceneObject& obj);

}  // namespace wg
