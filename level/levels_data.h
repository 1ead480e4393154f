#pragma once
// The play scene's per-level records, edited in the scene: the time limit and root object of each
// level, and the coins each payout tier adds.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

struct LevelsData {
    bool IfLevelConsistTime = false;
    float LevelsTime = 0;
    Ref<SceneObject> Levels;  // filled in from the level parent at the first tick

    static void describe(Describe<LevelsData>& d) {
        d.field("IfLevelConsistTime", &LevelsData::IfLevelConsistTime);
        d.field("LevelsTime", &LevelsData::LevelsTime);
        d.field("Levels", &LevelsData::Levels);
    }
};

// Coins added for finishing with at least half, at least a quarter, and less than a quarter of the
// level's time left.
struct PlayerCoinsGet {
    int Coins01 = 0;
    int Coins02 = 0;
    int Coins03 = 0;

    static void describe(Describe<PlayerCoinsGet>& d) {
        d.field("Coins01", &PlayerCoinsGet::Coins01);
        d.field("Coins02", &PlayerCoinsGet::Coins02);
        d.field("Coins03", &PlayerCoinsGet::Coins03);
    }
};

}  // namespace wg
