#pragma once
// OffsetMaterial: scrolls the main texture of its mesh renderer's own material along V by 0.01 per
// physics tick (so independent of the frame rate); the offset grows without wrapping.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

class OffsetMaterial : public ScriptComponent {
  public:
    static void describe(Describe<OffsetMaterial>& d) { d.field("ofset", &OffsetMaterial::ofset); }

    void onFirstTick() override;
    void onPhysicsTick() override;

    float offset() const { return ofset; }

  private:
    Ref<MeshRenderer> material;  // the renderer whose own material copy scrolls
    float ofset = 0.0f;
};

}  // namespace wg
