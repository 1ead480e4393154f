#pragma once
// FreeEagle: a freed eagle's take-off: idle for 1 second, ready to fly for 1 second, then flying,
// in game time from its first tick. Whatever carries it through the air is another component.
#include <cstdint>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class FreeEagle : public ScriptComponent {
  public:
    enum class AnimState : std::int32_t { idle = 0, readyToFLy = 1, fly = 2 };

    std::string IdleAnim, readyToFLyAnim, flyAnim;
    AnimState state = AnimState::idle;

    static void describe(Describe<FreeEagle>& d) {
        d.field("IdleAnim", &FreeEagle::IdleAnim);
        d.field("readyToFLyAnim", &FreeEagle::readyToFLyAnim);
        d.field("flyAnim", &FreeEagle::flyAnim);
        d.field("state", &FreeEagle::state);
    }

    void onFirstTick() override;

  private:
    TimedRoutine StartCredentials();
    void AnimatorState(AnimState s);

    Ref<ClipPlayer> Anim;
};

WG_ENUM(FreeEagle::AnimState, {"idle", 0}, {"readyToFLy", 1}, {"fly", 2})

}  // namespace wg
