/*
 * Both queries walk from the object up to its root and skip disabled groups: alphas multiply (0.5
 * under 0.5 gives 0.25), while one non-interactable group is enough for false.
 */
#include "engine/ui/ui_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace wg {

float groupAlpha(const SceneObject& obj) {
    float a = 1.0f;
    for (const SceneObject* o = &obj; o; o = o->parent())
        for (auto* g : o->getAll<UiGroup>())
            if (g->enabled()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool groupsInteractable(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        for (auto* g : o->getAll<UiGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace wg
