#pragma once
// LegacyAnimation: starts the clip named animClip on its object's clip player, fading over a second.
#include <string>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class LegacyAnimation : public ScriptComponent {
  public:
    std::string animClip;

    static void describe(Describe<LegacyAnimation>& d) { d.field("animClip", &LegacyAnimation::animClip); }

    void onFirstTick() override;
};

}  // namespace wg
