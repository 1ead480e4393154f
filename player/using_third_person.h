#pragma once
// UsingThirdPerson: a marker that scenes carry; it has no behaviour.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class UsingThirdPerson : public ScriptComponent {
  public:
    static void describe(Describe<UsingThirdPerson>&) {}
};

}  // namespace wg
