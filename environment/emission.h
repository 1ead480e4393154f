#pragma once
// Emission: blinks its mesh's glow between green and black. It samples the triangle wave of game
// time once a second, so the glow changes in steps.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

class Emission : public ScriptComponent {
  public:
    static void describe(Describe<Emission>& d) { d.method("OnEmission", &Emission::OnEmission); }

    void onFirstTick() override;
    void OnEmission();

  private:
    Ref<MeshRenderer> ThisMesh;
};

}  // namespace wg
