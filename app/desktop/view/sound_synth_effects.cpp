// The sounds of the world, the interface and the stingers.
#include <cmath>

#include "app/desktop/view/sound_synth_recipes.h"

namespace wg::synth {

namespace {

// A gunshot: a bright crack, the body of the blast, a low thump and the valley's echo after it.
Buf gunshot(int rate, Rng& rng) {
    Buf b(rate, 0.9f);
    OnePole body, echo;
    b.span(0, 0.9f, [&](size_t i, float t) {
        float n = rng.next();
        float crack = n * std::exp(-t * 90.0f);
        float blast = body.low(n, 0.25f) * std::exp(-t * 16.0f) * 1.6f;
        float tail = echo.low(n, 0.06f) * (t > 0.12f ? 0.6f * std::exp(-(t - 0.12f) * 6.0f) : 0.0f) * 2.0f;
        b.s[i] += crack + blast + tail;
    });
    glide(b, 0, 0.3f, [](float t) { return 50.0f + 90.0f * std::exp(-t * 25.0f); }, 0.9f, 0.001f, 14.0f, 1);
    return b;
}

// A ricochet: the tick of the hit, then a whining bullet falling in pitch as it flies off.
Buf ricochet(int rate, Rng& rng) {
    Buf b(rate, 0.7f);
    noiseBand(b, rng, 0, 0.05f, [](float) { return 4000.0f; }, 0.7f, 1.0f, 0.0005f, 60.0f);
    glide(b, 0.02f, 0.66f,
          [](float t) { return 3200.0f * std::exp(-t * 1.1f) + 40.0f * std::sin(kTwoPi * 11.0f * t); }, 0.6f,
          0.01f, 4.0f, 2, 0.25f);
    return b;
}

// An arrow: the whoosh of its flight (rising as it comes, falling as it goes), then the thunk of
// its head in wood.
Buf arrow(int rate, Rng& rng) {
    Buf b(rate, 0.55f);
    Svf f;
    b.span(0, 0.38f, [&](size_t i, float t) {
        float x = t / 0.38f;
        float hz = 900.0f + 2200.0f * std::sin(3.14159f * x);
        b.s[i] += 2.0f * std::sin(3.14159f * x) * f.bandPass(rng.next(), hz, 0.3f, rate);
    });
    tone(b, 0.38f, 0.17f, 190.0f, 0.8f, 0.001f, 30.0f, 3, 0.5f);
    noiseBand(b, rng, 0.38f, 0.05f, [](float) { return 1500.0f; }, 0.8f, 1.2f, 0.0005f, 80.0f);
    return b;
}

// The jeep's engine: cylinder firings at 30 per second over a low rumble; one second loops.
// The game plays it faster as the jeep speeds up.
Buf jeepEngine(int rate, Rng& rng) {
    const float extra = 0.1f;
    Buf b(rate, 1.0f + extra);
    OnePole rumble;
    b.span(0, 1.0f + extra, [&](size_t i, float t) {
        float cycle = std::fmod(t * 30.0f, 1.0f);
        float firing = std::exp(-cycle * 7.0f) * std::sin(kTwoPi * 90.0f * t);
        float hum = 0.5f * std::sin(kTwoPi * 30.0f * t) + 0.25f * std::sin(kTwoPi * 60.0f * t + 0.5f);
        b.s[i] += 0.6f * firing + hum + 0.8f * rumble.low(rng.next(), 0.05f);
    });
    crossfadeLoop(b, extra);
    return b;
}

// Two soft contacts (heel, then toe) on grass: a dull brush of leaves.
Buf footstepGrass(int rate, Rng& rng) {
    Buf b(rate, 0.25f);
    noiseBand(b, rng, 0, 0.14f, [](float) { return 900.0f; }, 1.2f, 1.0f, 0.012f, 22.0f);
    noiseBand(b, rng, 0.07f, 0.16f, [](float) { return 1400.0f; }, 1.2f, 0.6f, 0.015f, 24.0f);
    return b;
}

// Gravel: a crunch of many small stones, bright, over a short thud.
Buf footstepGravel(int rate, Rng& rng) {
    Buf b(rate, 0.25f);
    tone(b, 0, 0.08f, 110.0f, 0.4f, 0.002f, 40.0f, 1);
    for (int k = 0; k < 28; ++k) {
        float at = 0.15f * rng.unit() * rng.unit();
        float hz = 2500.0f + 3000.0f * rng.unit();
        noiseBand(b, rng, at, 0.02f, [hz](float) { return hz; }, 0.5f, 0.5f + 0.5f * rng.unit(), 0.0003f, 200.0f);
    }
    return b;
}

// A step in shallow water: a wet slap and a few bubbles rising in pitch.
Buf footstepWater(int rate, Rng& rng) {
    Buf b(rate, 0.35f);
    noiseBand(b, rng, 0, 0.3f, [](float t) { return 700.0f + 900.0f * std::exp(-t * 12.0f); }, 0.9f, 1.2f, 0.004f,
              12.0f);
    for (int k = 0; k < 4; ++k) {
        float at = 0.03f + 0.05f * k + 0.02f * rng.unit();
        float from = 500.0f + 400.0f * rng.unit();
        glide(b, at, 0.06f, [from](float t) { return from * (1.0f + 8.0f * t); }, 0.25f, 0.003f, 40.0f, 1);
    }
    return b;
}

// A body in water: a heavy splash and its spray settling.
Buf splash(int rate, Rng& rng) {
    Buf b(rate, 0.8f);
    noiseBand(b, rng, 0, 0.8f, [](float t) { return 500.0f + 1500.0f * std::exp(-t * 5.0f); }, 1.0f, 1.4f, 0.01f,
              5.0f);
    noiseBand(b, rng, 0.06f, 0.6f, [](float) { return 4000.0f; }, 0.9f, 0.5f, 0.02f, 8.0f);
    for (int k = 0; k < 6; ++k) {
        float at = 0.1f + 0.08f * k;
        float from = 400.0f + 500.0f * rng.unit();
        glide(b, at, 0.05f, [from](float t) { return from * (1.0f + 10.0f * t); }, 0.15f, 0.003f, 40.0f, 1);
    }
    return b;
}

// A wolf's howl: a breathy voice rising to a long wavering note, sinking as it ends.
Buf wolfHowl(int rate, Rng& rng) {
    Buf b(rate, 2.4f);
    auto hz = [](float t) {
        float rise = 360.0f + 260.0f * (1.0f - std::exp(-t * 4.0f));
        float fall = t > 1.7f ? 180.0f * (t - 1.7f) : 0.0f;
        return rise - fall + 8.0f * std::sin(kTwoPi * 5.0f * t);
    };
    glide(b, 0, 2.4f, hz, 1.0f, 0.25f, 0.35f, 4, 0.35f);
    noiseBand(b, rng, 0, 2.4f, [&](float t) { return hz(t) * 2.0f; }, 0.2f, 0.25f, 0.3f, 0.5f);
    return b;
}

// A deer's bleat: a nasal, buzzing call dropping in pitch, in two pulses.
Buf deerCall(int rate, Rng&) {
    Buf b(rate, 0.8f);
    for (int k = 0; k < 2; ++k) {
        float at = 0.32f * k;
        glide(b, at, 0.3f, [](float t) { return 620.0f - 300.0f * t + 25.0f * std::sin(kTwoPi * 28.0f * t); },
              0.9f - 0.3f * k, 0.02f, 5.0f, 8, 0.75f);
    }
    return b;
}

// An eagle's cry: a high, thin "kee-kee-keeer", each call falling.
Buf eagleCry(int rate, Rng& rng) {
    Buf b(rate, 1.3f);
    const float starts[] = {0.0f, 0.22f, 0.46f};
    const float lengths[] = {0.14f, 0.16f, 0.8f};
    for (int k = 0; k < 3; ++k) {
        float len = lengths[k];
        glide(b, starts[k], len,
              [len](float t) { return 2600.0f - 900.0f * (t / len) + 60.0f * std::sin(kTwoPi * 30.0f * t); }, 0.8f,
              0.01f, k == 2 ? 2.5f : 8.0f, 3, 0.5f);
        noiseBand(b, rng, starts[k], len, [](float) { return 3500.0f; }, 0.4f, 0.15f, 0.01f, 6.0f);
    }
    return b;
}

// A dog's bark, twice: a short rough shout that drops.
Buf dogBark(int rate, Rng& rng) {
    Buf b(rate, 0.6f);
    for (int k = 0; k < 2; ++k) {
        float at = 0.28f * k;
        glide(b, at, 0.16f, [](float t) { return 520.0f - 900.0f * t; }, 1.0f, 0.005f, 14.0f, 7, 0.7f);
        noiseBand(b, rng, at, 0.14f, [](float) { return 1100.0f; }, 0.7f, 0.6f, 0.003f, 18.0f);
    }
    return b;
}

// A heavy door: the creak of its hinge (stick-slip ticks at a wavering rate, ringing the door's
// wood), then the thud of it meeting its frame.
Buf door(int rate, Rng& rng) {
    Buf b(rate, 1.2f);
    float phase = 0;
    Svf low, high;
    b.span(0, 0.85f, [&](size_t i, float t) {
        float hz = 90.0f + 50.0f * std::sin(kTwoPi * 1.3f * t) + 8.0f * rng.next();
        phase += hz / rate;
        float tick = 0;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            tick = 1.0f;
        }
        float grip = 0.5f + 0.5f * std::sin(kTwoPi * 2.2f * t);
        float wood = low.bandPass(tick, 750.0f, 0.08f, rate) + 0.6f * high.bandPass(tick, 1900.0f, 0.1f, rate);
        b.s[i] += 0.35f * grip * wood * envelope(t, 0.85f, 0.08f, 0.6f);
    });
    tone(b, 0.85f, 0.35f, 65.0f, 1.0f, 0.002f, 12.0f, 2, 0.5f);
    noiseBand(b, rng, 0.85f, 0.15f, [](float) { return 250.0f; }, 0.8f, 1.5f, 0.001f, 25.0f);
    return b;
}

// A cage: the clang of its iron gate (unevenly spaced partials that ring) and the rattle of bars.
Buf cage(int rate, Rng& rng) {
    Buf b(rate, 1.0f);
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    for (int k = 0; k < 4; ++k) tone(b, 0, 1.0f, 380.0f * ratios[k], 0.6f / (k + 1), 0.001f, 3.0f + 2.0f * k, 1);
    for (int k = 0; k < 5; ++k)
        noiseBand(b, rng, 0.08f + 0.07f * k, 0.04f, [](float) { return 3000.0f; }, 0.5f, 0.5f, 0.0005f, 90.0f);
    return b;
}

// A pickup: a bright two-note rise with a sparkle on top.
Buf pickup(int rate, Rng&) {
    Buf b(rate, 0.4f);
    tone(b, 0, 0.15f, midiHz(81), 0.7f, 0.003f, 10.0f, 3, 0.3f);
    tone(b, 0.08f, 0.32f, midiHz(88), 0.8f, 0.003f, 9.0f, 3, 0.3f);
    tone(b, 0.12f, 0.28f, midiHz(100), 0.2f, 0.003f, 14.0f, 1);
    return b;
}

// One coin counted: a short metallic tick, repeated while the counter runs.
Buf coinCount(int rate, Rng&) {
    Buf b(rate, 0.12f);
    tone(b, 0, 0.12f, 2600.0f, 0.6f, 0.0008f, 35.0f, 1);
    tone(b, 0, 0.12f, 3900.0f, 0.4f, 0.0008f, 45.0f, 1);
    return b;
}

// A siren sweeping between 440 and 880 Hz twice a second; one second loops.
Buf alarm(int rate, Rng&) {
    Buf b(rate, 1.0f);
    b.span(0, 1.0f, [&](size_t i, float t) {
        float phase = kTwoPi * (660 * t - 220 / (kTwoPi * 2) * std::cos(kTwoPi * 2 * t));
        b.s[i] = std::sin(phase) + 0.3f * std::sin(2 * phase);
    });
    return b;
}

// A handbell: a struck note with a bell's partials, ringing out.
Buf bell(int rate, Rng&) {
    Buf b(rate, 1.6f);
    const float ratios[] = {0.5f, 1.0f, 1.19f, 1.5f, 2.0f, 2.74f};
    for (int k = 0; k < 6; ++k) tone(b, 0, 1.6f, 740.0f * ratios[k], 0.5f / (1 + k * 0.5f), 0.001f, 1.5f + k, 1);
    return b;
}

// A field radio: hiss and a voice-like babble in the telephone band; two seconds loop.
Buf radio(int rate, Rng& rng) {
    const float extra = 0.2f;
    Buf b(rate, 2.0f + extra);
    Svf voice, hiss;
    OnePole syllables;
    b.span(0, 2.0f + extra, [&](size_t i, float t) {
        float talk = std::max(0.0f, std::sin(kTwoPi * 4.0f * t + 2.0f * std::sin(kTwoPi * 0.7f * t)));
        float level = syllables.low(talk, 0.002f);
        float formant = 700.0f + 500.0f * std::sin(kTwoPi * 3.0f * t);
        b.s[i] += 3.0f * level * voice.bandPass(rng.next(), formant, 0.25f, rate) +
                  0.3f * hiss.bandPass(rng.next(), 5000.0f, 1.0f, rate);
    });
    crossfadeLoop(b, extra);
    return b;
}

// A key of the story's typewriter: a sharp tick.
Buf typeClick(int rate, Rng& rng) {
    Buf b(rate, 0.06f);
    noiseBand(b, rng, 0, 0.06f, [](float) { return 3000.0f; }, 0.8f, 1.0f, 0.0005f, 90.0f);
    tone(b, 0, 0.03f, 2400.0f, 0.3f, 0.0005f, 120.0f, 1);
    return b;
}

// A button pressed: a soft wooden "tok".
Buf uiClick(int rate, Rng&) {
    Buf b(rate, 0.09f);
    tone(b, 0, 0.09f, 1250.0f, 0.7f, 0.001f, 55.0f, 2, 0.3f);
    tone(b, 0, 0.09f, 620.0f, 0.5f, 0.001f, 45.0f, 1);
    return b;
}

// The pointer coming onto a button: a faint, high, short tick.
Buf uiHover(int rate, Rng&) {
    Buf b(rate, 0.05f);
    tone(b, 0, 0.05f, 2100.0f, 0.6f, 0.004f, 60.0f, 1);
    return b;
}

// Pause: two soft notes falling a fourth, as if the music held its breath.
Buf stingPause(int rate, Rng&) {
    Buf b(rate, 0.7f);
    tone(b, 0, 0.3f, midiHz(74), 0.6f, 0.01f, 6.0f, 3, 0.3f);
    tone(b, 0.18f, 0.52f, midiHz(69), 0.6f, 0.01f, 5.0f, 3, 0.3f);
    return b;
}

// Level complete: a bright major arpeggio climbing to a held chord.
Buf stingComplete(int rate, Rng&) {
    Buf b(rate, 2.0f);
    const float notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) tone(b, 0.12f * k, 0.4f, midiHz(notes[k]), 0.6f, 0.003f, 5.0f, 4, 0.45f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) tone(b, 0.5f, 1.5f, midiHz(n), 0.35f, 0.02f, 1.6f, 3, 0.4f);
    tone(b, 0.5f, 1.5f, midiHz(48), 0.5f, 0.01f, 2.0f, 2, 0.3f);
    return b;
}

// Level failed: a dark minor line falling, its last note bending down.
Buf stingFail(int rate, Rng&) {
    Buf b(rate, 1.8f);
    const float notes[] = {67, 63, 60};
    for (int k = 0; k < 3; ++k) tone(b, 0.22f * k, 0.4f, midiHz(notes[k]), 0.6f, 0.01f, 4.0f, 2, 0.3f);
    glide(b, 0.66f, 1.14f, [](float t) { return midiHz(59) * (1.0f - 0.08f * t); }, 0.7f, 0.02f, 1.8f, 2, 0.3f);
    tone(b, 0.66f, 1.14f, midiHz(36), 0.6f, 0.02f, 1.5f, 2, 0.3f);
    return b;
}

}  // namespace

const std::vector<Recipe>& effectRecipes() {
    // name, seconds, loops, positional, near, far, peak
    static const std::vector<Recipe> recipes{
        {{"gunshot", 0.9f, false, true, 15, 200, 0.95f}, gunshot},
        {{"ricochet", 0.7f, false, true, 6, 80, 0.7f}, ricochet},
        {{"arrow", 0.55f, false, true, 5, 60, 0.8f}, arrow},
        {{"jeep_engine", 1.0f, true, true, 8, 90, 0.7f}, jeepEngine},
        {{"footstep_grass", 0.25f, false, true, 5, 30, 0.5f}, footstepGrass},
        {{"footstep_gravel", 0.25f, false, true, 5, 30, 0.55f}, footstepGravel},
        {{"footstep_water", 0.35f, false, true, 5, 30, 0.55f}, footstepWater},
        {{"splash", 0.8f, false, true, 6, 50, 0.8f}, splash},
        {{"wolf_howl", 2.4f, false, true, 12, 150, 0.8f}, wolfHowl},
        {{"deer_call", 0.8f, false, true, 8, 90, 0.7f}, deerCall},
        {{"eagle_cry", 1.3f, false, true, 12, 150, 0.7f}, eagleCry},
        {{"dog_bark", 0.6f, false, true, 8, 100, 0.8f}, dogBark},
        {{"door", 1.2f, false, true, 6, 60, 0.8f}, door},
        {{"cage", 1.0f, false, true, 6, 60, 0.8f}, cage},
        {{"alarm", 1.0f, true, true, 20, 200, 0.6f}, alarm},
        {{"bell", 1.6f, false, true, 12, 150, 0.7f}, bell},
        {{"radio", 2.0f, true, true, 3, 30, 0.5f}, radio},
        {{"pickup", 0.4f, false, false, 0, 0, 0.7f}, pickup},
        {{"coin_count", 0.12f, false, false, 0, 0, 0.5f}, coinCount},
        {{"type_click", 0.06f, false, false, 0, 0, 0.5f}, typeClick},
        {{"ui_click", 0.09f, false, false, 0, 0, 0.6f}, uiClick},
        {{"ui_hover", 0.05f, false, false, 0, 0, 0.3f}, uiHover},
        {{"sting_pause", 0.7f, false, false, 0, 0, 0.6f}, stingPause},
        {{"sting_complete", 2.0f, false, false, 0, 0, 0.8f}, stingComplete},
        {{"sting_fail", 1.8f, false, false, 0, 0, 0.8f}, stingFail},
    };
    return recipes;
}

}  // namespace wg::synth
