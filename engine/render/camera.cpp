/*
 * Finds the main camera: the first active, enabled one on an object tagged kMainTag, else null.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace wg {

Camera* Camera::main(const World& world) {
    for (SceneObject* o : world.findAllWithTag(kMainTag))
        for (Camera* c : o->getAll<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace wg
