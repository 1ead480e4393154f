#pragma once
// The clip check: every AudioSource clip a scene or prefab file names must be a sound of the set.
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_info.h"

namespace wg {

// One line per AudioSource whose clip has no sound: "<file>: <where>: clip "<name>" has no sound".
// An empty clip is fine: the source has nothing to play until a script gives it one.
std::vector<std::string> unknownSoundClips(const Json& file, std::string_view fileName);

}  // namespace wg
