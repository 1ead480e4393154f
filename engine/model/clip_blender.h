#pragma once
// ClipBlender: one model's clip playback over time, as an animation state graph drives it. Asking
// for another clip cross-fades into it from where the playing clip stands, over a fade time (0.15 s
// unless given); asking for the clip that plays keeps it going. A change during a fade starts a
// new fade from the clip that was fading in, at its time.
#include "engine/model/pose.h"

namespace wg {

class ClipBlender {
  public:
    static constexpr float kDefaultFade = 0.15f;

    // Null stops on the rest pose. The clip must belong to the model later passed to pose().
    void play(const AnimationClip* clip, float fadeSeconds = kDefaultFade);
    void advance(float dt);
    void pose(const Model& model, Pose& out);

    const AnimationClip* current() const { return current_; }
    const AnimationClip* fadingOut() const { return fadeWeight() < 1.0f ? previous_ : nullptr; }
    float currentTime() const { return currentTime_; }
    float fadeWeight() const;  // the current clip's share: 0 at a fade's start, 1 once it ends

  private:
    const AnimationClip* current_ = nullptr;
    const AnimationClip* previous_ = nullptr;
    float currentTime_ = 0.0f;
    float previousTime_ = 0.0f;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    Pose scratch_;
};

}  // namespace wg
