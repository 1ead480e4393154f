#pragma once
// AudioSource: a clip player as plain state. Play state is kept as start and pause times on the
// real clock (sound goes on at time scale 0), so nothing runs per frame; the desktop mixes from it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AudioListener;

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    float pitch = 1.0f;
    std::string outputGroup;  // the mixer group it plays through ("Music", "SFX"); empty: the master

    struct OneShot {
        std::string clip;
        float volumeScale;
        double startedAt;  // real time
    };

    // Starts the clip from its beginning, also when it is already playing.
    void play();
    // Plays a clip over whatever plays, without touching the source's own clip.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();

    bool isPlaying() const;  // playing, not paused, and not past the end of a clip of known length
    bool isPaused() const { return paused_; }
    const std::string& playingClip() const { return playingClip_; }  // empty when stopped
    float time() const;                                              // seconds into the playing clip
    int playCount() const { return playCount_; }                     // play() calls so far
    // The most recent one-shots, oldest first (at most kOneShotHistory).
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    static constexpr size_t kOneShotHistory = 32;
    // What the desktop mixes at: 0 when muted, else volume x the listener's volume.
    float effectiveVolume(const AudioListener* listener) const;

    void onActivate() override;
    void onDeactivate() override { stop(); }

    static void describe(Describe<AudioSource>& d) {
        d.field("clip", &AudioSource::clip);
        d.field("volume", &AudioSource::volume);
        d.field("mute", &AudioSource::mute);
        d.field("loop", &AudioSource::loop);
        d.field("playOnAwake", &AudioSource::playOnAwake);
        d.field("pitch", &AudioSource::pitch);
        d.field("outputGroup", &AudioSource::outputGroup);
        d.method("Play", &AudioSource::play);
        d.method("Stop", &AudioSource::stop);
        d.method("Pause", &AudioSource::pause);
        d.method("UnPause", &AudioSource::unPause);
        d.method("PlayOneShot", &AudioSource::playOneShotMethod);
    }

  private:
    void playOneShotMethod(std::string clipName) { playOneShot(clipName); }
    double now() const;
    double elapsed() const;

    std::string playingClip_;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // real time at which the clip would have begun, pauses taken out
    double pausedAt_ = 0;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace wg
