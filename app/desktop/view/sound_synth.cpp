/*
 * Looks up a recipe by name, runs it with a random generator seeded from that name, and scales the
 * result to the recipe's peak. The recipe list is the one source for the sound set, the lookups
 * and the rendering, so a sound added there appears in all of them.
 */
#include "app/desktop/view/sound_synth.h"

#include <algorithm>

#include "app/desktop/view/sound_synth_recipes.h"

namespace wg {

namespace {

uint32_t seedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // The low bit is forced on so that the seed can never be zero.
    return h | 1u;
}

const std::vector<synth::Recipe>& recipes() {
    // Built once on first use and never changed after, because findRecipe and findSound hand out
    // pointers into it.
    static const std::vector<synth::Recipe> all = [] {
        std::vector<synth::Recipe> v = synth::effectRecipes();
        const auto& music = synth::musicRecipes();
        v.insert(v.end(), music.begin(), music.end());
        return v;
    }();
    return all;
}

const synth::Recipe* findRecipe(std::string_view name) {
    for (const synth::Recipe& r : recipes())
        if (r.sound.name == name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<DesignedSound>& soundSet() {
    static const std::vector<DesignedSound> set = [] {
        std::vector<DesignedSound> v;
        for (const synth::Recipe& r : recipes()) v.push_back(r.sound);
        return v;
    }();
    return set;
}

const DesignedSound* findSound(std::string_view name) {
    const synth::Recipe* r = findRecipe(name);
    return r ? &r->sound : nullptr;
}

std::vector<float> renderSound(std::string_view name, int sampleRate) {
    const synth::Recipe* r = findRecipe(name);
    if (!r) return {};
    // A rate beyond these bounds is replaced by the nearest one, and the samples are then made for
    // that rate.
    int rate = std::clamp(sampleRate, 8000, 96000);
    synth::Rng rng{seedOf(name)};
    synth::Buf b = r->make(rate, rng);
    synth::normalize(b, r->sound.peak);
    return std::move(b.s);
}

std::vector<int16_t> synthesizeClip(std::string_view name, int sampleRate) {
    std::vector<float> s = renderSound(name, sampleRate);
    std::vector<int16_t> out(s.size());
    // Clamping comes before the cast: a sample of 1.2 would scale to about 39320, beyond what 16
    // bits hold.
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f);
    return out;
}

}  // namespace wg
