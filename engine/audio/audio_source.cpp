/*
 * Turns play, pause and stop into flags and clock times, from which position and playing state are
 * derived on request. Reaching the end of a clip changes no flag: isPlaying notices it by
 * comparing the elapsed time with the length AudioClips gives, if it knows one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"

namespace wg {

double AudioSource::now() const {
    World* w = world();
    return w ? w->time().realTime() : 0.0;
}

double AudioSource::elapsed() const {
    if (!playing_) return 0.0;
    // While paused, the pause time stands in for the clock, which freezes the position.
    return (paused_ ? pausedAt_ : now()) - startedAt_;
}

void AudioSource::play() {
    // Counts the call even when the clip is empty and the source ends up not playing.
    ++playCount_;
    playingClip_ = clip;
    playing_ = !clip.empty();
    paused_ = false;
    startedAt_ = now();
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    // Drops the oldest entry first, so the history never grows past its limit.
    if (oneShots_.size() >= kOneShotHistory) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({clipName, volumeScale, now()});
}

void AudioSource::stop() {
    playing_ = paused_ = false;
    playingClip_.clear();
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = now();
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause: started at 10, paused at 14 and resumed at 20,
    // it becomes 16, and the position is still 4.
    startedAt_ += now() - pausedAt_;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (loop) return true;
    World* w = world();
    const AudioClips* clips = w ? w->service<AudioClips>() : nullptr;
    auto length = clips ? clips->length(playingClip_) : std::nullopt;
    return !length || elapsed() < *length;
}

float AudioSource::time() const {
    double t = elapsed();
    World* w = world();
    const AudioClips* clips = w ? w->service<AudioClips>() : nullptr;
    // A length of zero is skipped because fmod by zero gives NaN. With length 4 and 9 seconds
    // elapsed, a looping clip reads 1 and any other reads 4.
    if (auto length = clips ? clips->length(playingClip_) : std::nullopt; length && *length > 0)
        t = loop ? std::fmod(t, static_cast<double>(*length)) : std::min(t, static_cast<double>(*length));
    return static_cast<float>(t);
}

float AudioSource::effectiveVolume(const AudioListener* listener) const {
    if (mute) return 0.0f;
    float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return listener ? v * listener->volume() : v;
}

void AudioSource::onActivate() {
    if (playOnAwake && !clip.empty()) play();
}

}  // namespace wg
