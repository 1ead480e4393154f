#pragma once
// The software mixer the desktop plays through: up to 32 voices, each a mono clip played at its own
// pitch with a left and right gain, summed into interleaved 16-bit stereo. Gain changes are ramped
// across a block so moving sounds do not crackle. Not thread-safe: the caller holds the device's
// lock around calls while the device's callback mixes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/spatial_gain.h"

namespace wg {

class VoiceMixer {
  public:
    static constexpr int kVoices = 32;
    using Clip = std::shared_ptr<const std::vector<float>>;  // mono samples at the output rate

    struct Handle {
        int slot = -1;
        uint32_t generation = 0;
        bool valid() const { return slot >= 0; }
    };

    // Starts a clip; an invalid handle when every voice is busy or the clip is empty.
    Handle start(Clip clip, bool loop, StereoGain gain, float pitch = 1.0f);
    void stop(Handle h);
    void stopAll();
    void setGain(Handle h, StereoGain gain);
    void setPitch(Handle h, float pitch);  // 1 plays as made; 2 an octave higher (and twice as fast)
    void setPaused(Handle h, bool paused);
    void setPosition(Handle h, double sample);  // to keep one voice in step with another
    bool playing(Handle h) const;               // started, not stopped, not run out (paused counts)
    double position(Handle h) const;            // the sample it has reached; 0 for a dead handle
    int activeVoices() const;

    // Mixes `frames` stereo frames into out (2 x frames samples), replacing what was there.
    void mix(int16_t* out, int frames);

  private:
    struct Voice {
        Clip clip;
        double position = 0;
        float pitch = 1.0f;
        StereoGain target, current;
        bool loop = false, paused = false, active = false;
        uint32_t generation = 0;
    };
    Voice* find(Handle h);
    const Voice* find(Handle h) const;
    static void mixVoice(Voice& v, float* accum, int frames);

    std::array<Voice, kVoices> voices_;
    std::vector<float> accum_;
};

}  // namespace wg
