#pragma once
// ClipPlayer: a legacy clip animation as plain state: the current clip and, during a cross-fade,
// the clip fading out. Fades run on game time and are worked out when read, so nothing runs per frame.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class ClipPlayer : public Component {
  public:
    std::vector<std::string> clips;  // the clips it has; empty: any name is taken
    std::string clip;                // played on activation when playAutomatically
    bool playAutomatically = true;

    // Fades to the named clip over fadeLength seconds. Fading to the clip that plays keeps it going.
    // An unknown clip writes an error line and changes nothing; returns whether it was taken.
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    bool play(const std::string& name);  // at once, no fade
    void stop();

    const std::string& currentClip() const { return current_; }
    // The clip fading out, while a fade lasts; empty otherwise.
    std::string fadingClip() const;
    float fadeProgress() const;  // 0..1; 1 when no fade is running
    bool isPlaying(const std::string& name) const { return !current_.empty() && current_ == name; }

    void onActivate() override;

    static void describe(Describe<ClipPlayer>& d) {
        d.field("clips", &ClipPlayer::clips);
        d.field("clip", &ClipPlayer::clip);
        d.field("playAutomatically", &ClipPlayer::playAutomatically);
        d.method("CrossFade", &ClipPlayer::crossFadeMethod);
        d.method("Play", &ClipPlayer::playMethod);
        d.method("Stop", &ClipPlayer::stop);
    }

  private:
    void crossFadeMethod(std::string name) { crossFade(name); }
    void playMethod(std::string name) { play(name); }
    bool known(const std::string& name) const;
    double now() const;

    std::string current_;
    std::string previous_;
    double fadeStart_ = 0;
    float fadeLength_ = 0;
};

}  // namespace wg
