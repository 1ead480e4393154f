#pragma once
// Plays the world's audio sources through SDL2_mixer: each playing source on a channel of its
// own, its one-shots on free channels, every clip made once by the sound generator. Volumes follow
// the source, the listener and the mixer group the source plays through (decibels, -80 silent).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace wg {

class World;
class AudioSource;

class SoundPlayer {
  public:
    SoundPlayer();  // opens the audio device; without one the player stays silent
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool open() const { return open_; }
    void update(World& world);

  private:
    struct Voice {
        int channel = -1;
        int playCount = -1;
        std::string clip;
    };
    Mix_Chunk* chunk(const std::string& clip, World& world);
    float groupGain(World& world, const std::string& group) const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioSource*, double> lastOneShot_;  // start time of the newest one played
};

}  // namespace wg
