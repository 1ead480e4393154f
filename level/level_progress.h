#pragma once
// How the saved progress moves when a level ends or is retried. Each move writes the unlock key
// first and "Level_Number" second, as separate store writes; the unlock key's group is read
// afresh from "SceneNumber" each time.
#include "engine/store/saved_store.h"

namespace wg {

// Levels with an index above this one are the final level.
inline constexpr int kLastAdvancingLevel = 14;
// "Level_Number" after the final level is completed.
inline constexpr int kFinalLevelNumber = 16;

// Level `levelNumber` (from 0) was completed or passed: unlocks the next level and advances
// "Level_Number". Returns the new level index (the next level's), or `levelNumber` unchanged when
// it is not below `levelCount`.
int advanceProgress(SavedStore& store, int levelNumber, int levelCount);

// Retry after a completion in this scene: steps back what advanceProgress did, rewriting the
// retried level's own unlock key. Returns the retried level's index.
int stepBackProgress(SavedStore& store, int levelNumber, int levelCount);

// The final level was completed: "Level_Number" becomes 16, no unlock key.
void finishFinalLevel(SavedStore& store);

}  // namespace wg
