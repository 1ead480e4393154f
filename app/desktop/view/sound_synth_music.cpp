// The music of the screens: short loops at 120 beats a minute (a bar is two seconds), each with its
// own key, chords and instruments, so every screen is told by ear.
#include <array>
#include <cmath>

#include "app/desktop/view/sound_synth_recipes.h"

namespace wg::synth {

namespace {

constexpr float kBeat = 0.5f;
constexpr float kBar = 4 * kBeat;
constexpr float kRing = 2.5f;  // how long notes may ring past a loop's end; wrapped onto its start

using Chord = std::array<float, 3>;  // midi notes

void pad(Buf& b, float start, float duration, const Chord& chord, float level) {
    for (float n : chord)
        for (float detune : {-0.06f, 0.06f})
            tone(b, start, duration + 0.4f, midiHz(n + detune), level / 6, 0.4f, 0.2f, 2, 0.25f);
}

void pluck(Buf& b, float start, float note, float level, float decay = 5.0f) {
    tone(b, start, 1.2f, midiHz(note), level, 0.003f, decay, 4, 0.45f);
}

void bass(Buf& b, float start, float duration, float note, float level) {
    tone(b, start, duration, midiHz(note), level, 0.01f, 1.2f, 2, 0.35f);
}

Buf loopOf(int rate, int bars) { return Buf(rate, bars * kBar + kRing); }

Buf finish(Buf b) {
    wrapTail(b, kRing);
    return b;
}

// The main menu: warm and open; D major, a slow pad, a bass and a lazy arpeggio.
Buf menu(int rate, Rng&) {
    const Chord chords[] = {{62, 66, 69}, {57, 61, 64}, {59, 62, 66}, {55, 59, 62}};  // D A Bm G
    Buf b = loopOf(rate, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        float t = bar * kBar;
        pad(b, t, kBar, c, 0.5f);
        bass(b, t, kBar, c[0] - 24, 0.35f);
        const int order[] = {0, 1, 2, 1, 2, 0, 1, 2};
        for (int k = 0; k < 8; ++k) pluck(b, t + k * kBeat / 2, c[order[k]] + 12, k % 2 ? 0.12f : 0.18f, 3.0f);
    }
    return finish(std::move(b));
}

// Under the menu's music: the valley itself, wind and the odd bird.
Buf menuAmbience(int rate, Rng& rng) {
    const float extra = 0.5f;
    Buf b(rate, 8.0f + extra);
    OnePole wind;
    Svf gust;
    b.span(0, 8.0f + extra, [&](size_t i, float t) {
        float swell = 0.6f + 0.4f * std::sin(kTwoPi * t / 8.0f) * std::sin(kTwoPi * 0.31f * t);
        b.s[i] += swell * (0.8f * wind.low(rng.next(), 0.02f) +
                           0.5f * gust.bandPass(rng.next(), 500.0f + 300.0f * swell, 0.4f, rate));
    });
    crossfadeLoop(b, extra);
    for (int k = 0; k < 5; ++k) {  // birds: quick chirps, high
        float at = 0.4f + 1.5f * k + 0.5f * rng.unit();
        float top = 3500.0f + 1500.0f * rng.unit();
        for (int c = 0; c < 3; ++c)
            glide(b, at + 0.09f * c, 0.07f, [top](float t) { return top * (1.0f - 3.0f * t); }, 0.12f, 0.005f,
                  20.0f, 1);
    }
    return b;
}

// The level selection: calm and expectant; G major with marimba-like notes stepping upward.
Buf levelSelect(int rate, Rng&) {
    const Chord chords[] = {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}};  // G Em C D
    Buf b = loopOf(rate, 4);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        float t = bar * kBar;
        pad(b, t, kBar, c, 0.35f);
        bass(b, t, kBar / 2, c[0] - 12, 0.3f);
        bass(b, t + kBar / 2, kBar / 2, c[2] - 12, 0.25f);
        for (int k = 0; k < 4; ++k) pluck(b, t + k * kBeat, c[k % 3] + 12 + (k == 3 ? 12 : 0), 0.2f, 7.0f);
    }
    return finish(std::move(b));
}

// The store: light and bouncy; F major, staccato melody, a walking bass and soft hats.
Buf store(int rate, Rng& rng) {
    const Chord chords[] = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}};  // F Dm Bb C
    const float melody[] = {72, 74, 77, 74, 72, 69, 72, 74, 70, 72, 74, 77, 79, 77, 76, 74};
    Buf b = loopOf(rate, 4);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        float t = bar * kBar;
        for (int k = 0; k < 4; ++k) {
            bass(b, t + k * kBeat, kBeat * 0.9f, c[k % 2 ? 2 : 0] - 12, 0.35f);
            pluck(b, t + k * kBeat, melody[bar * 4 + k], 0.22f, 10.0f);
            hat(b, rng, t + k * kBeat + kBeat / 2, 0.15f);
        }
        pad(b, t, kBar, c, 0.2f);
    }
    return finish(std::move(b));
}

const Chord kPlayChords[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G

// A level, calm: A minor, a wide pad and a sparse, searching line.
Buf playCalm(int rate, Rng&) {
    const float line[] = {76, 0, 72, 0, 74, 0, 71, 0, 76, 79, 77, 0, 72, 0, 74, 0};
    Buf b = loopOf(rate, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kPlayChords[bar % 4];
        float t = bar * kBar;
        pad(b, t, kBar, c, 0.45f);
        bass(b, t, kBar, c[0] - 24, 0.3f);
        for (int k = 0; k < 2; ++k)
            if (float n = line[(bar % 8) * 2 + k]; n > 0) pluck(b, t + k * 2 * kBeat, n, 0.16f, 2.5f);
    }
    return finish(std::move(b));
}

// A level, tense: the same chords driven by pulsing eighth notes in the bass and low drums, to be
// mixed in over the calm track while enemies are alert.
Buf playTense(int rate, Rng& rng) {
    Buf b = loopOf(rate, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kPlayChords[bar % 4];
        float t = bar * kBar;
        for (int k = 0; k < 8; ++k) {
            float at = t + k * kBeat / 2;
            tone(b, at, kBeat / 2, midiHz(c[0] - 24), k % 2 ? 0.25f : 0.35f, 0.003f, 8.0f, 4, 0.6f);
            hat(b, rng, at, k % 2 ? 0.08f : 0.12f);
        }
        drum(b, rng, t, 0.8f);
        drum(b, rng, t + 1.5f * kBeat, 0.5f);
        drum(b, rng, t + 2 * kBeat, 0.7f);
        kick(b, t + 3 * kBeat, 0.5f);
        for (int k = 0; k < 4; ++k)  // stabbing strings on the off beats
            tone(b, t + k * kBeat + kBeat / 2, 0.12f, midiHz(c[k % 3] + 12), 0.12f, 0.005f, 14.0f, 6, 0.7f);
    }
    return finish(std::move(b));
}

}  // namespace

const std::vector<Recipe>& musicRecipes() {
    static const std::vector<Recipe> recipes{
        {{"music_menu", 8 * kBar, true, false, 0, 0, 0.55f}, menu},
        {{"music_menu_ambience", 8.0f, true, false, 0, 0, 0.35f}, menuAmbience},
        {{"music_level_select", 4 * kBar, true, false, 0, 0, 0.5f}, levelSelect},
        {{"music_store", 4 * kBar, true, false, 0, 0, 0.5f}, store},
        {{"music_play_calm", 8 * kBar, true, false, 0, 0, 0.5f}, playCalm},
        {{"music_play_tense", 8 * kBar, true, false, 0, 0, 0.55f}, playTense},
    };
    return recipes;
}

}  // namespace wg::synth
