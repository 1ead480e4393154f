#pragma once
// The game's sounds, made at start from a few plain recipes (no recorded assets). A clip's name picks
// its recipe by the words in it ("ButtonClick", "Typing", "MenuMusic", "Alarm", "WaterSplash",
// "GunShot", ...); an unknown name gets a short soft chime, so every clip is heard.
#include <cstdint>
#include <string_view>
#include <vector>

namespace wg {

enum class SoundRecipe { Click, Typing, Music, Alarm, Splash, Shot, Engine, Footstep, Chime };

SoundRecipe recipeForClip(std::string_view clipName);
bool recipeLoops(SoundRecipe recipe);  // music and engines are made to loop seamlessly

// Mono 16-bit samples at sampleRate; the same name always gives the same sound.
std::vector<int16_t> synthesizeClip(std::string_view clipName, int sampleRate);

}  // namespace wg
