#pragma once
// The building blocks the sound set is made from: a float buffer, a seeded noise source, two small
// filters, envelopes and a few voices (tone, glide, drum) shared by the effects and the music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wg::synth {

constexpr float kTwoPi = 6.28318530718f;

struct Buf {
    int rate;
    std::vector<float> s;
    Buf(int sampleRate, float seconds)
        : rate(sampleRate), s(static_cast<size_t>(std::max(1.0f, seconds * sampleRate + 0.5f)), 0.0f) {}
    size_t at(float t) const { return std::min(s.size(), static_cast<size_t>(std::max(0.0f, t) * rate)); }
    float seconds() const { return static_cast<float>(s.size()) / rate; }
    // Calls f(i, t) for the samples of [start, start + duration), t counted from start.
    template <class F>
    void span(float start, float duration, F&& f) {
        size_t from = at(start), to = at(start + duration);
        for (size_t i = from; i < to; ++i) f(i, static_cast<float>(i - from) / rate);
    }
};

// xorshift noise in -1..1; the same seed always gives the same sound.
struct Rng {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    float unit() { return 0.5f * (next() + 1.0f); }
};

struct OnePole {
    float y = 0;
    float low(float x, float a) { return y += (x - y) * a; }  // a in 0..1: smaller is duller
};

// A state-variable filter: band pass around `hz`, q about 0.1 (narrow) to 1.5 (wide).
struct Svf {
    float low = 0, band = 0;
    float bandPass(float x, float hz, float q, int rate) {
        float f = 2.0f * std::sin(3.14159265f * std::min(hz, rate / 6.0f) / rate);
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        return band;
    }
};

inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Linear attack, exponential decay, and a short fade at `duration` so nothing ends in a click.
inline float envelope(float t, float duration, float attack, float decay) {
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = std::clamp((duration - t) * 200.0f, 0.0f, 1.0f);
    return a * r * std::exp(-std::max(0.0f, t - attack) * decay);
}

// A pitched voice whose frequency follows hz(t), with harmonics of falling weight `bright`.
template <class Hz>
void glide(Buf& b, float start, float duration, Hz&& hz, float level, float attack, float decay,
           int harmonics = 3, float bright = 0.4f) {
    float phase = 0;
    b.span(start, duration, [&](size_t i, float t) {
        phase += kTwoPi * hz(t) / b.rate;
        float v = 0, w = 1, norm = 0;
        for (int h = 1; h <= harmonics; ++h, w *= bright) {
            v += w * std::sin(phase * h);
            norm += w;
        }
        b.s[i] += level * envelope(t, duration, attack, decay) * v / norm;
    });
}

// A voice at a fixed pitch. Made without a sine per sample: each harmonic is a phasor turned by a
// fixed rotation each sample and the decay a fixed factor, so the long music loops are quick to
// make. Harmonics above half the sample rate are left out (they would fold back as noise).
inline void tone(Buf& b, float start, float duration, float hz, float level, float attack, float decay,
                 int harmonics = 3, float bright = 0.4f) {
    constexpr int kMaxHarmonics = 8;
    int count = 0;
    double re[kMaxHarmonics], im[kMaxHarmonics], cr[kMaxHarmonics], ci[kMaxHarmonics];
    float weight[kMaxHarmonics];
    float w = 1, norm = 0;
    for (int h = 1; h <= std::min(harmonics, kMaxHarmonics); ++h, w *= bright) {
        norm += w;
        if (hz * h >= 0.5f * b.rate) continue;
        double step = 2.0 * 3.14159265358979 * hz * h / b.rate;
        re[count] = 1, im[count] = 0, cr[count] = std::cos(step), ci[count] = std::sin(step);
        weight[count++] = w;
    }
    if (count == 0 || norm <= 0) return;
    const float fall = std::exp(-decay / static_cast<float>(b.rate));
    float held = 1.0f;  // the decay after the attack
    b.span(start, duration, [&](size_t i, float t) {
        float v = 0;
        for (int k = 0; k < count; ++k) {
            v += weight[k] * static_cast<float>(im[k]);
            double r = re[k] * cr[k] - im[k] * ci[k];
            im[k] = re[k] * ci[k] + im[k] * cr[k];
            re[k] = r;
        }
        float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        if (t > attack) held *= fall;
        float end = std::clamp((duration - t) * 200.0f, 0.0f, 1.0f);
        b.s[i] += level * a * held * end * v / norm;
    });
}

// Band-passed noise with an envelope; the band's centre may move with time.
template <class Hz>
void noiseBand(Buf& b, Rng& rng, float start, float duration, Hz&& hz, float q, float level, float attack,
               float decay) {
    Svf f, g;  // two in a row: the band falls off steeply, so a dull sound has no hiss on top
    b.span(start, duration, [&](size_t i, float t) {
        float centre = hz(t);
        float x = g.bandPass(q * f.bandPass(rng.next(), centre, q, b.rate), centre, q, b.rate);
        b.s[i] += level * envelope(t, duration, attack, decay) * x;
    });
}

inline void kick(Buf& b, float start, float level) {
    glide(b, start, 0.35f, [](float t) { return 45.0f + 90.0f * std::exp(-t * 30.0f); }, level, 0.002f, 9.0f, 1);
}

inline void hat(Buf& b, Rng& rng, float start, float level) {
    noiseBand(b, rng, start, 0.08f, [](float) { return 7000.0f; }, 0.6f, level, 0.001f, 45.0f);
}

inline void drum(Buf& b, Rng& rng, float start, float level) {  // a low hand drum
    glide(b, start, 0.6f, [](float t) { return 70.0f + 40.0f * std::exp(-t * 18.0f); }, level, 0.003f, 6.0f, 2,
          0.3f);
    noiseBand(b, rng, start, 0.1f, [](float) { return 400.0f; }, 0.8f, level * 0.8f, 0.001f, 40.0f);
}

// Loops are made `extra` seconds longer than they last, then joined without a seam.
// Music: notes that ring past the end are added onto the beginning, as they sound when it repeats.
inline void wrapTail(Buf& b, float extra) {
    size_t n = static_cast<size_t>(extra * b.rate);
    if (n == 0 || b.s.size() <= 2 * n) return;
    size_t length = b.s.size() - n;
    for (size_t i = 0; i < n; ++i) b.s[i] += b.s[length + i];
    b.s.resize(length);
}

// Steady textures (an engine, wind, a siren): the end's continuation fades into the beginning.
inline void crossfadeLoop(Buf& b, float extra) {
    size_t n = static_cast<size_t>(extra * b.rate);
    if (n == 0 || b.s.size() <= 2 * n) return;
    size_t length = b.s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float w = static_cast<float>(i) / n;
        b.s[i] = b.s[i] * std::sqrt(w) + b.s[length + i] * std::sqrt(1.0f - w);
    }
    b.s.resize(length);
}

inline void normalize(Buf& b, float peak) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b.s) v *= peak / m;
}

}  // namespace wg::synth
