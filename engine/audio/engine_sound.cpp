/*
 * Each tick turns the distance moved since the previous one into a speed, eases it and sets the
 * source's pitch from it. The position kept in last_ links one tick to the next.
 */
#include "engine/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

namespace {
constexpr float kEase = 6.0f;  // per second: the engine follows a change of speed in about a sixth of one
}

AudioSource* EngineSound::target() {
    if (AudioSource* s = source.get()) return s;
    return object().get<AudioSource>();
}

float EngineSound::pitchFor(float metresPerSecond) const {
    float top = topSpeed > 0 ? topSpeed : 1.0f;
    // A speed that is not finite counts as rest. With the default settings, 12.5 gives x = 0.5 and
    // a pitch of 1.3.
    float x = std::isfinite(metresPerSecond) ? std::clamp(metresPerSecond / top, 0.0f, 1.0f) : 0.0f;
    return idlePitch + (topPitch - idlePitch) * x;
}

void EngineSound::onFirstTick() {
    last_ = object().position();
    if (AudioSource* s = target()) {
        // A clip already set on the source wins over this component's own.
        if (s->clip.empty()) s->clip = clip;
        s->loop = true;
        s->pitch = pitchFor(0);
        if (!s->isPlaying()) s->play();
    }
}

void EngineSound::onTick() {
    World* w = world();
    float dt = w ? w->time().deltaTime() : 0.0f;
    glm::vec3 here = object().position();
    if (last_ && dt > 0) {
        float measured = glm::length(here - *last_) / dt;
        // A 0.05 s frame closes 30% of the gap; the cap at 1 keeps a long frame from overshooting
        // the measured speed.
        speed_ += (measured - speed_) * std::min(1.0f, dt * kEase);
    }
    // Updated even when no time has passed, so a move made then is not measured as speed later.
    last_ = here;
    if (AudioSource* s = target()) s->pitch = pitchFor(speed_);
}

}  // namespace wg
