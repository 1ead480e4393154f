#pragma once
// CheckRotation: a marker that scenes carry; it has no behaviour.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class CheckRotation : public ScriptComponent {
  public:
    static void describe(Describe<CheckRotation>&) {}
};

}  // namespace wg
