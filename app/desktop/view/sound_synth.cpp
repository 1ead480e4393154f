#include "app/desktop/view/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace wg {

namespace {

constexpr float kTwoPi = 6.28318530718f;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A small deterministic noise source (xorshift), seeded by the clip name.
struct Noise {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t seedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h | 1u;
}

struct Buffer {
    int rate;
    std::vector<float> samples;
    Buffer(int sampleRate, float seconds)
        : rate(sampleRate), samples(static_cast<size_t>(std::max(1.0f, seconds * sampleRate)), 0.0f) {}
    float t(size_t i) const { return static_cast<float>(i) / rate; }
    float length() const { return static_cast<float>(samples.size()) / rate; }
};

float decay(float t, float rate) {
    return std::exp(-t * rate);
}

void tone(Buffer& b, float start, float duration, float hz, float level, float decayRate) {
    auto from = static_cast<size_t>(start * b.rate);
    auto to = std::min(b.samples.size(), static_cast<size_t>((start + duration) * b.rate));
    for (size_t i = from; i < to; ++i) {
        float t = b.t(i) - start;
        float attack = std::min(1.0f, t * 200.0f);  // 5 ms, no click at the start
        float release = std::min(1.0f, (duration - t) * 100.0f);
        float v = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t);
        b.samples[i] += level * attack * release * decay(t, decayRate) * v;
    }
}

void noiseBurst(Buffer& b, Noise& n, float start, float duration, float level, float decayRate,
                float smooth) {
    auto from = static_cast<size_t>(start * b.rate);
    auto to = std::min(b.samples.size(), static_cast<size_t>((start + duration) * b.rate));
    float low = 0;
    for (size_t i = from; i < to; ++i) {
        float t = b.t(i) - start;
        low += (n.next() - low) * smooth;  // a one-pole low pass: smaller is duller
        b.samples[i] += level * decay(t, decayRate) * low;
    }
}

Buffer click(int rate) {
    Buffer b(rate, 0.08f);
    tone(b, 0, 0.08f, 1800, 0.5f, 60);
    return b;
}

Buffer typing(int rate, Noise& n) {
    Buffer b(rate, 0.06f);
    noiseBurst(b, n, 0, 0.06f, 0.6f, 90, 0.5f);
    tone(b, 0, 0.03f, 2400, 0.15f, 120);
    return b;
}

// Eight bars of a calm arpeggio over a bass note; it ends where it starts, so it loops.
Buffer music(int rate, uint32_t seed) {
    const float beat = 0.25f;
    const std::array<float, 4> roots = {220.0f, 174.61f, 261.63f, 196.0f};  // A F C G
    const std::array<float, 4> steps = {1.0f, 1.25f, 1.5f, 2.0f};
    Buffer b(rate, beat * 64);
    for (int bar = 0; bar < 4; ++bar) {
        float root = roots[(bar + seed) % roots.size()];
        tone(b, bar * beat * 16, beat * 16, root / 2, 0.18f, 0.3f);
        for (int i = 0; i < 16; ++i)
            tone(b, (bar * 16 + i) * beat, beat * 0.95f, root * steps[(i * 3 + bar) % steps.size()], 0.12f,
                 6);
    }
    return b;
}

Buffer alarm(int rate) {
    Buffer b(rate, 1.0f);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        float t = b.t(i);
        // A siren sweeping 440..880 Hz twice a second: the phase is the integral of that pitch.
        float phase = kTwoPi * (660 * t - 220 / (kTwoPi * 2) * std::cos(kTwoPi * 2 * t));
        b.samples[i] = 0.3f * std::sin(phase);
    }
    return b;
}

Buffer splash(int rate, Noise& n) {
    Buffer b(rate, 0.7f);
    noiseBurst(b, n, 0, 0.7f, 0.7f, 5, 0.15f);
    noiseBurst(b, n, 0.05f, 0.4f, 0.3f, 9, 0.6f);
    return b;
}

Buffer shot(int rate, Noise& n) {
    Buffer b(rate, 0.35f);
    noiseBurst(b, n, 0, 0.35f, 0.9f, 14, 0.4f);
    tone(b, 0, 0.2f, 90, 0.5f, 18);
    return b;
}

Buffer engineHum(int rate) {
    Buffer b(rate, 1.0f);  // whole periods of every partial in one second, so it loops
    for (size_t i = 0; i < b.samples.size(); ++i) {
        float t = b.t(i);
        b.samples[i] = 0.2f * std::sin(kTwoPi * 55 * t) + 0.1f * std::sin(kTwoPi * 110 * t) +
                       0.05f * std::sin(kTwoPi * 165 * t + std::sin(kTwoPi * 5 * t));
    }
    return b;
}

Buffer footstep(int rate, Noise& n) {
    Buffer b(rate, 0.12f);
    noiseBurst(b, n, 0, 0.12f, 0.5f, 35, 0.08f);
    return b;
}

Buffer chime(int rate) {
    Buffer b(rate, 0.5f);
    tone(b, 0, 0.5f, 880, 0.3f, 6);
    tone(b, 0.08f, 0.42f, 1318.5f, 0.2f, 7);
    return b;
}

bool has(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s.find(w) != std::string::npos; });
}

}  // namespace

SoundRecipe recipeForClip(std::string_view clipName) {
    std::string n = lower(clipName);
    if (has(n, {"music", "theme", "loop", "song", "background", "bgm"})) return SoundRecipe::Music;
    if (has(n, {"typ", "key", "letter"})) return SoundRecipe::Typing;
    if (has(n, {"alarm", "siren", "alert", "warning"})) return SoundRecipe::Alarm;
    if (has(n, {"splash", "water", "swim"})) return SoundRecipe::Splash;
    if (has(n, {"shot", "shoot", "gun", "fire", "bullet", "blast", "explo"})) return SoundRecipe::Shot;
    if (has(n, {"engine", "motor", "jet", "heli", "car"})) return SoundRecipe::Engine;
    if (has(n, {"step", "foot", "walk"})) return SoundRecipe::Footstep;
    if (has(n, {"click", "button", "tap", "ui"})) return SoundRecipe::Click;
    return SoundRecipe::Chime;
}

bool recipeLoops(SoundRecipe recipe) {
    return recipe == SoundRecipe::Music || recipe == SoundRecipe::Engine;
}

std::vector<int16_t> synthesizeClip(std::string_view clipName, int sampleRate) {
    int rate = std::clamp(sampleRate, 8000, 96000);
    uint32_t seed = seedOf(clipName);
    Noise noise{seed};
    Buffer b = [&] {
        switch (recipeForClip(clipName)) {
            case SoundRecipe::Click:
                return click(rate);
            case SoundRecipe::Typing:
                return typing(rate, noise);
            case SoundRecipe::Music:
                return music(rate, seed);
            case SoundRecipe::Alarm:
                return alarm(rate);
            case SoundRecipe::Splash:
                return splash(rate, noise);
            case SoundRecipe::Shot:
                return shot(rate, noise);
            case SoundRecipe::Engine:
                return engineHum(rate);
            case SoundRecipe::Footstep:
                return footstep(rate, noise);
            case SoundRecipe::Chime:
                return chime(rate);
        }
        return chime(rate);
    }();
    std::vector<int16_t> out(b.samples.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(b.samples[i], -1.0f, 1.0f) * 32000.0f);
    return out;
}

}  // namespace wg
