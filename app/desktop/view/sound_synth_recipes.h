#pragma once
// The recipes of the sound set, one per clip name, gathered by sound_synth.cpp.
#include <vector>

#include "app/desktop/view/sound_synth.h"
#include "app/desktop/view/sound_synth_parts.h"

namespace wg::synth {

struct Recipe {
    DesignedSound sound;
    Buf (*make)(int rate, Rng& rng);
};

const std::vector<Recipe>& effectRecipes();  // the world, the interface and the stingers
const std::vector<Recipe>& musicRecipes();

}  // namespace wg::synth
