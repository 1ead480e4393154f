#pragma once
// The ad placements that screens and the level run report to the ad placement.
#include "engine/reflect/codec.h"

namespace wg {

enum class adLocation {
    MainMenu = 0,
    ModeSelection = 1,
    LevelSelection = 2,
    Store = 3,
    Loading = 4,
    Pause = 5,
    Resume = 6,
    GamePlay = 7,
    LevelComplete = 8,
    LevelFail = 9,
    Restart = 10,
    RewardedVideo = 11,
};

WG_ENUM(adLocation, {"MainMenu", 0}, {"ModeSelection", 1}, {"LevelSelection", 2}, {"Store", 3}, {"Loading", 4},
        {"Pause", 5}, {"Resume", 6}, {"GamePlay", 7}, {"LevelComplete", 8}, {"LevelFail", 9}, {"Restart", 10},
        {"RewardedVideo", 11})

}  // namespace wg
