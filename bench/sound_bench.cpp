// The sound mixer: one frame's worth of audio (at 60 frames a second, 735 stereo frames at
// 44.1 kHz) with all 32 voices sounding, each placed in the world and at its own pitch.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/desktop/view/sound_synth.h"
#include "engine/audio/spatial_gain.h"
#include "engine/audio/voice_mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerGameFrame = kRate / 60;

void BM_MixOneFrame32Voices(benchmark::State& state) {
    const char* names[] = {"jeep_engine", "music_play_calm", "music_play_tense", "alarm", "radio",
                           "music_menu_ambience", "wolf_howl", "gunshot"};
    std::vector<wg::VoiceMixer::Clip> clips;
    for (const char* n : names) clips.push_back(std::make_shared<const std::vector<float>>(wg::renderSound(n, kRate)));
    wg::VoiceMixer mixer;
    std::vector<wg::VoiceMixer::Handle> voices;
    for (int i = 0; i < wg::VoiceMixer::kVoices; ++i)
        voices.push_back(mixer.start(clips[i % clips.size()], true, {0.5f, 0.5f}, 0.8f + 0.013f * i));
    std::vector<int16_t> out(2 * kFramesPerGameFrame);
    float t = 0;
    for (auto _ : state) {
        // What the player does each frame: place every voice again, then the device mixes.
        t += 0.016f;
        for (int i = 0; i < wg::VoiceMixer::kVoices; ++i) {
            glm::vec3 at(10.0f * std::sin(t + i), 0.0f, 10.0f * std::cos(t + i));
            mixer.setGain(voices[i], wg::spatialGain({0, 0, 0}, {1, 0, 0}, at, 5.0f, 60.0f));
        }
        mixer.mix(out.data(), kFramesPerGameFrame);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_MixOneFrame32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
