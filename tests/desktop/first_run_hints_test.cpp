// The first run's hints: each shown where it is first needed, gone once its control is used or after
// a while, and never shown again once the saved store remembers it.
#include "app/desktop/view/first_run_hints.h"

#include <gtest/gtest.h>

#include "engine/store/saved_store.h"

namespace wg {
namespace {

const HintSituation kOnFoot{true, true, false, false};
const HintSituation kDriving{true, false, true, false};

TEST(FirstRunHints, EachShowsWhereItIsNeededUntilItsControlIsUsed) {
    SavedStore store = SavedStore::inMemory();
    FirstRunHints hints;
    EXPECT_EQ(hints.update(&store, kDriving, {}, 0.0), Hint::Drive);
    EXPECT_EQ(hints.update(&store, kDriving, {.move = true}, 1.0), Hint::Drive);  // it stays a moment
    EXPECT_EQ(hints.update(&store, kDriving, {}, 1.0 + FirstRunHints::kAfterUse), std::nullopt);
    EXPECT_EQ(store.getInt("hint_drive"), 1);
    // Out of the vehicle the walking hints follow, one after the other.
    double t = 10;
    for (Hint expected : {Hint::Move, Hint::Camera, Hint::Fire, Hint::Jump}) {
        EXPECT_EQ(hints.update(&store, kOnFoot, {}, t), expected);
        ControlsUsed all{true, true, true, true, true};
        hints.update(&store, kOnFoot, all, t + 0.1);
        t += 0.1 + FirstRunHints::kAfterUse;
    }
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, t), std::nullopt);
    // By a door: its key.
    EXPECT_EQ(hints.update(&store, {true, true, false, true}, {}, t + 1), Hint::Door);
}

TEST(FirstRunHints, AHintNotActedOnGoesAfterAWhileAndIsRemembered) {
    SavedStore store = SavedStore::inMemory();
    FirstRunHints hints;
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, 0.0), Hint::Move);
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, FirstRunHints::kLongestShown - 0.1), Hint::Move);
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, FirstRunHints::kLongestShown), Hint::Camera);
    EXPECT_EQ(store.getInt("hint_move"), 1);
}

TEST(FirstRunHints, APauseHidesTheHintWithoutCountingItSeen) {
    SavedStore store = SavedStore::inMemory();
    FirstRunHints hints;
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, 0.0), Hint::Move);
    EXPECT_EQ(hints.update(&store, {false, true, false, false}, {}, 1.0), std::nullopt);
    EXPECT_FALSE(store.hasKey("hint_move"));
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, 2.0), Hint::Move);
    // Shown afresh, it waits for its control again.
    EXPECT_EQ(hints.update(&store, kOnFoot, {}, 2.0 + FirstRunHints::kAfterUse), Hint::Move);
}

TEST(FirstRunHints, ANewRunWithTheSameStoreShowsNoHintAgain) {
    SavedStore store = SavedStore::inMemory();
    for (Hint h : {Hint::Move, Hint::Camera, Hint::Fire, Hint::Jump, Hint::Drive, Hint::Door})
        store.setInt(FirstRunHints::storeKey(h), 1);
    FirstRunHints hints;
    for (const HintSituation& s : {kOnFoot, kDriving, HintSituation{true, true, false, true}})
        EXPECT_EQ(hints.update(&store, s, {}, 0.0), std::nullopt);
    // Out of a level nothing shows, whatever is remembered.
    SavedStore fresh = SavedStore::inMemory();
    EXPECT_EQ(FirstRunHints().update(&fresh, {false, true, true, true}, {}, 0.0), std::nullopt);
}

}  // namespace
}  // namespace wg
