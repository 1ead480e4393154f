/*
 * Plays the take-off as one timed routine, started on the first tick, which suspends between clips
 * instead of counting time in a tick method. The fade to the flying clip is therefore asked for
 * about 2 seconds after the idle one.
 */
#include "creatures/free_eagle.h"

#include "creatures/steering.h"

namespace wg {

void FreeEagle::onFirstTick() {
    startRoutine(StartCredentials());
}

TimedRoutine FreeEagle::StartCredentials() {
    Anim = object().get<ClipPlayer>();
    AnimatorState(AnimState::idle);
    co_await seconds(1);
    AnimatorState(AnimState::readyToFLy);
    co_await seconds(1);
    AnimatorState(AnimState::fly);
}

void FreeEagle::AnimatorState(AnimState s) {
    switch (s) {
        case AnimState::idle:
            steering::fadeToClip(Anim.get(), IdleAnim);
            break;
        case AnimState::readyToFLy:
            steering::fadeToClip(Anim.get(), readyToFLyAnim);
            break;
        case AnimState::fly:
            steering::fadeToClip(Anim.get(), flyAnim);
            break;
    }
}

}  // namespace wg
