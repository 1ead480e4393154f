/*
 * Moves the caller's level index and the saved number by one step together, leaving both alone
 * when the index is out of range above.
 */
#include "level/level_progress.h"

#include "progress/keys.h"

namespace wg {

namespace {

void unlock(SavedStore& store, int levelIndex) {
    store.setInt(keys::levels(store.getInt(keys::SceneNumber), levelIndex), 1);
}

}  // namespace

int advanceProgress(SavedStore& store, int levelNumber, int levelCount) {
    if (levelNumber >= levelCount) return levelNumber;
    ++levelNumber;
    unlock(store, levelNumber);
    // Counts on from the saved value: index 2 with 3 saved becomes 3 and 4.
    store.setInt(keys::Level_Number, store.getInt(keys::Level_Number) + 1);
    return levelNumber;
}

// Needs an index of at least 1, since it unlocks the one below.
int stepBackProgress(SavedStore& store, int levelNumber, int levelCount) {
    if (levelNumber >= levelCount) return levelNumber;
    --levelNumber;
    unlock(store, levelNumber);
    store.setInt(keys::Level_Number, store.getInt(keys::Level_Number) - 1);
    return levelNumber;
}

void finishFinalLevel(SavedStore& store) {
    store.setInt(keys::Level_Number, kFinalLevelNumber);
}

}  // namespace wg
