/*
 * Adds up frame time until the current delay is reached, then plays the clip; the call count
 * selects which delay applies.
 */
#include "engine/audio/animal_call.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

void AnimalCall::onTick() {
    if (clip.empty() || (calls_ > 0 && interval <= 0)) return;
    waited_ += world()->time().deltaTime();
    const float due = calls_ == 0 ? firstAfter : interval;
    if (waited_ < due) return;
    // Keeps the overshoot so calls do not drift: 3.2 waited with 3 due carries 0.2 over.
    waited_ -= due;
    ++calls_;
    if (AudioSource* source = object().get<AudioSource>()) source->playOneShot(clip, volume);
}

}  // namespace wg
