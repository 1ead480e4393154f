#pragma once
// stateMachineBehavior: the fade reset, attached to the fade state of the fade image's animation
// controller. Leaving the state clears "IsFade", so that the next task change plays the fade again.
#include <string>

#include "engine/anim/anim_params.h"
#include "engine/anim/state_behaviour.h"

namespace wg {

class stateMachineBehavior : public StateBehaviour {
  public:
    void onStateExit(AnimParams& animator, const std::string& state) override;
};

}  // namespace wg
