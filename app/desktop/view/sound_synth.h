#pragma once
// The game's sound set, made by the game at start from designed recipes (no recorded assets). Every
// clip a scene may name is listed here by its name; a clip name that is not in the set has no
// sound, and the clip check of the scenes reports it.
//
// Clip names, by family (docs/audio.md describes each sound):
//   weapons     gunshot, ricochet, arrow
//   machines    jeep_engine (a loop, played at a pitch that follows the speed), door, cage, alarm,
//               bell, radio
//   steps       footstep_grass, footstep_gravel, footstep_water, splash
//   animals     wolf_howl, deer_call, eagle_cry, dog_bark
//   rewards     pickup, coin_count
//   interface   ui_click, ui_hover, type_click
//   music       music_menu, music_menu_ambience, music_level_select, music_store, music_play_calm,
//               music_play_tense (the tense layer of the level's music, kept in step with the calm one)
//   stingers    sting_pause, sting_complete, sting_fail
#include <cstdint>
#include <string_view>
#include <vector>

namespace wg {

struct DesignedSound {
    std::string_view name;
    float seconds;       // its length; a loop's length is one turn of it
    bool loops;          // made to repeat without a seam
    bool positional;     // heard from where its source stands in the world
    float nearDistance;  // positional: full loudness up to here (metres)
    float farDistance;   // positional: silent from here on
    float peak;          // the loudness it is made to, below full scale
};

const std::vector<DesignedSound>& soundSet();
const DesignedSound* findSound(std::string_view name);  // nullptr for a clip with no sound

// Mono samples in -1..1 at sampleRate; empty for a name not in the set. The same name always gives
// the same sound.
std::vector<float> renderSound(std::string_view name, int sampleRate);
// The same as 16-bit samples.
std::vector<int16_t> synthesizeClip(std::string_view name, int sampleRate);

// The level's music: the tense layer that plays in step with a calm track.
inline constexpr std::string_view kCalmPlayMusic = "music_play_calm";
inline constexpr std::string_view kTensePlayMusic = "music_play_tense";

}  // namespace wg
