/*
 * Plays two optional clips in turn from one coroutine.
 */
#include "mission/auto_sound_play.h"

namespace wg {

namespace {

constexpr double kSecondClipDelay = 5;

}  // namespace

void AutoSoundPlay::describe(Describe<AutoSoundPlay>& d) {
    d.field("Clip1", &AutoSoundPlay::Clip1);
    d.field("clip2", &AutoSoundPlay::clip2);
}

void AutoSoundPlay::onFirstTick() {
    startRoutine(PlayBoth());
}

TimedRoutine AutoSoundPlay::PlayBoth() {
    if (Clip1) Clip1->play();
    // Counted from the start of the first clip, not its end, and waited out even when Clip1 is
    // unset.
    co_await seconds(kSecondClipDelay);
    if (clip2) clip2->play();
}

}  // namespace wg
