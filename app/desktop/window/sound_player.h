#pragma once
// Plays the world's audio sources through the sound device: each playing source on a voice of its
// own, its one-shots on free voices, every clip made once from the sound set. Volumes follow the
// source, the listener and the mixer group the source plays through (decibels, -80 silent); sounds
// of the world are placed around the main camera (distance and side), and the level's calm music
// brings in its tense layer as the listener's danger rises.
//
// Without a sound device the player says so in the log once and stays silent.
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/audio/voice_mixer.h"

namespace wg {

class World;
class AudioSource;
class AudioListener;

class SoundPlayer {
  public:
    SoundPlayer();  // opens the default sound device
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool open() const { return device_ != 0; }
    void update(World& world);
    int activeVoices() const;  // voices sounding now (for tests and the console)

  private:
    struct Voice {
        VoiceMixer::Handle handle;
        VoiceMixer::Handle layer;  // the tense layer under a calm track
        int playCount = -1;
        std::string clip;
    };
    VoiceMixer::Clip clip(const std::string& name, World& world);
    float groupGain(World& world, const std::string& group) const;
    StereoGain placed(const std::string& clip, const AudioSource& s, const AudioListener* listener,
                      float gain) const;
    void updateSource(World& world, AudioSource& s, const AudioListener* listener, bool paused);
    void playCombat(World& world, const AudioListener* listener, bool paused);
    static void fill(void* self, uint8_t* stream, int bytes);
    void warmUp();  // makes the whole set on a thread of its own, so no first play waits for it


    uint32_t device_ = 0;
    int rate_ = 44100;
    std::string failure_;  // why there is no sound, told once
    bool told_ = false;
    VoiceMixer mixer_;
    float danger_ = 0;  // the listener's danger, eased so the tense layer swells and fades
    std::map<std::string, VoiceMixer::Clip, std::less<>> clips_;
    std::mutex warmMutex_;
    std::map<std::string, VoiceMixer::Clip, std::less<>> warmed_;  // made by the warm-up thread
    std::atomic<bool> stopWarming_{false};
    std::thread warming_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioSource*, double> lastOneShot_;  // start time of the newest one played
    int lastShot_ = 0;                                             // the newest shot heard, by id
    double lastImpact_ = -std::numeric_limits<double>::infinity();  // the newest impact heard
};

}  // namespace wg
