/*
 * Sets up a repeating call that plays the object's own sound.
 */
#include "mission/invoke.h"

#include "engine/audio/audio_source.h"

namespace wg {

namespace {

constexpr double kFirstDelay = 5;
constexpr double kRepeat = 15;

}  // namespace

void Invoke::describe(Describe<Invoke>& d) {
    d.method("Sound", &Invoke::Sound);
}

void Invoke::onFirstTick() {
    // The first three plays come 5, 20 and 35 seconds after the first tick.
    invokeRepeating("Sound", kFirstDelay, kRepeat, [this] { Sound(); });
}

void Invoke::Sound() {
    if (auto* source = object().get<AudioSource>()) source->play();
}

}  // namespace wg
