/*
 * A fade is held as two clip names, a start time and a length. crossFade and play change that
 * state only after known has accepted the name, and fadeProgress works the blend out from the
 * clock.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>

#include "engine/core/world.h"

namespace wg {

double ClipPlayer::now() const {
    World* w = world();
    return w ? w->time().time() : 0.0;
}

bool ClipPlayer::known(const std::string& name) const {
    if (name.empty()) return false;
    if (clips.empty() || std::find(clips.begin(), clips.end(), name) != clips.end()) return true;
    if (World* w = world()) w->log().error("ClipPlayer on " + object().path() + ": no clip \"" + name + "\"");
    return false;
}

bool ClipPlayer::crossFade(const std::string& name, float fadeLength) {
    if (!known(name)) return false;
    // Leaves the start time alone, so asking for the same clip every frame does not restart its
    // fade.
    if (name == current_) return true;
    // During a running fade this drops the clip that was fading out; the one fading in becomes the
    // outgoing clip.
    previous_ = current_;
    current_ = name;
    fadeStart_ = now();
    fadeLength_ = std::max(0.0f, fadeLength);
    return true;
}

bool ClipPlayer::play(const std::string& name) {
    if (!known(name)) return false;
    current_ = name;
    previous_.clear();
    fadeLength_ = 0;
    return true;
}

void ClipPlayer::stop() {
    current_.clear();
    previous_.clear();
    fadeLength_ = 0;
}

float ClipPlayer::fadeProgress() const {
    // Also keeps the division below from meeting zero. A 0.3 s fade begun at 10.0 and read at
    // 10.15 gives 0.5.
    if (fadeLength_ <= 0) return 1.0f;
    return static_cast<float>(std::clamp((now() - fadeStart_) / fadeLength_, 0.0, 1.0));
}

std::string ClipPlayer::fadingClip() const {
    return fadeProgress() < 1.0f ? previous_ : std::string();
}

void ClipPlayer::onActivate() {
    if (playAutomatically && current_.empty() && !clip.empty()) play(clip);
}

}  // namespace wg
