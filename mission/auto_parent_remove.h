#pragma once
// AutoParentRemove: at its first tick moves its own object to the top of the scene, keeping its
// world position and rotation; it no longer follows, nor is switched with, its former parent.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoParentRemove : public ScriptComponent {
  public:
    static void describe(Describe<AutoParentRemove>&) {}

    void onFirstTick() override;
};

}  // namespace wg
