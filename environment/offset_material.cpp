/*
 * Looks the renderer up once, then moves the offset each physics tick; the offset advances even
 * when no renderer was found.
 */
#include "environment/offset_material.h"

#include "engine/core/scene_object.h"

namespace wg {

void OffsetMaterial::onFirstTick() {
    material = object().get<MeshRenderer>();
}

void OffsetMaterial::onPhysicsTick() {
    ofset += 0.01f;
    if (MeshRenderer* renderer = material.get()) renderer->material.mainTextureOffset = {0.0f, ofset};
}

}  // namespace wg
