/*
 * Keeps two clips, each with its own clock, and mixes their poses by how much of the fade has
 * passed: play starts a fade, advance moves the clocks, pose samples.
 */
#include "engine/model/clip_blender.h"

#include <algorithm>

namespace wg {

void ClipBlender::play(const AnimationClip* clip, float fadeSeconds) {
    if (clip == current_) return;
    previous_ = current_;
    previousTime_ = currentTime_;
    current_ = clip;
    currentTime_ = 0.0f;
    // With no previous clip the length is 0, so fadeWeight gives 1 at once and the new clip shows
    // in full.
    fadeLength_ = previous_ ? std::max(fadeSeconds, 0.0f) : 0.0f;
    fadeElapsed_ = 0.0f;
}

void ClipBlender::advance(float dt) {
    currentTime_ += dt;
    previousTime_ += dt;
    fadeElapsed_ += dt;
}

float ClipBlender::fadeWeight() const {
    if (!previous_ || fadeLength_ <= 0.0f) return 1.0f;
    return std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
}

void ClipBlender::pose(const Model& model, Pose& out) {
    float w = fadeWeight();
    if (!current_) {
        restPose(model, out);
    } else {
        sampleClip(model, *current_, currentTime_, Playback::AsClip, out);
    }
    if (w >= 1.0f || !previous_) return;
    sampleClip(model, *previous_, previousTime_, Playback::AsClip, scratch_);
    blendPoses(scratch_, out, w, out);
}

}  // namespace wg
