// The level run's pure rules: the countdown text, the payout tiers and the progress moves.
#include <gtest/gtest.h>

#include "engine/store/saved_store.h"
#include "level/coin_payout.h"
#include "level/countdown_text.h"
#include "level/level_progress.h"
#include "progress/keys.h"

namespace wg {
namespace {

// Checks the level run's rules as plain function calls, with no world or scene. The countdown and
// payout tests go through tables of cases at the edges of each rule. The progress tests each
// create an in-memory store, so no saved value passes from one to the other.
TEST(CountdownText, TwoDigitFiguresWithHundredthsRounded) {
    // The last two cases are frames that take the time below zero (floor gives -1 minute and 59
    // seconds): the label stands at zero.
    struct Case {
        float m, s, h;
        const char* text;
    } cases[] = {
        {2, 7, 45, "02:07:45"},    {0, 0, 0, "00:00:00"},    {0, 9, 44.6f, "00:09:45"},
        {0, 0, 90.4f, "00:00:90"}, {120, 5, 3, "120:05:03"}, {-1, 59, 67, "00:00:00"},
        {0, 0, -0.4f, "00:00:00"},
    };
    // Hundredths are rounded to whole figures (44.6 to 45, 90.4 to 90), and two digits is a
    // minimum width, so 120 minutes keeps all three.
    for (auto& c : cases) EXPECT_EQ(countdownText(c.m, c.s, c.h), c.text);
}

TEST(CoinPayout, TiersAtTheirBounds) {
    const PlayerCoinsGet record{100, 50, 25};
    struct Case {
        float left;
        const char* label;
        int coins;
    } cases[] = {{120, "100", 100}, {60, "100", 100},  {59.9f, "50", 50},
                 {30, "50", 50},    {29.9f, "25", 25}, {-1, "25", 25}};
    // The bounds belong to the better tier: of 120 seconds, 60 left still pays 100 while 59.9 pays
    // 50, and 30 pays 50 while 29.9 pays 25. Time below zero falls into the lowest tier.
    for (auto& c : cases) {
        CoinPayout p = coinPayout(c.left, 120, record);
        EXPECT_EQ(p.label, c.label) << c.left;
        EXPECT_EQ(p.coins, c.coins) << c.left;
    }
}

TEST(CoinPayout, LabelShowsTierFigureWhileCoinsComeFromTheRecord) {
    CoinPayout p = coinPayout(10, 120, {7, 8, 9});
    EXPECT_EQ(p.label, "25");
    // The third field of the record is paid, although the label shows that tier's fixed figure.
    EXPECT_EQ(p.coins, 9);
}

TEST(LevelProgress, AdvanceUnlocksInTheSavedGroupThenStepsLevelNumber) {
    SavedStore store = SavedStore::inMemory();
    store.setInt(keys::SceneNumber, 2);
    store.setInt(keys::Level_Number, 4);
    // Indices count from 0 and Level_Number from 1: completing index 3 unlocks index 4 in group 2
    // and moves the number from 4 to 5.
    EXPECT_EQ(advanceProgress(store, 3, 16), 4);
    EXPECT_EQ(store.getInt("levels_2_4"), 1);
    EXPECT_EQ(store.getInt(keys::Level_Number), 5);
    EXPECT_EQ(stepBackProgress(store, 4, 16), 3);
    EXPECT_EQ(store.getInt("levels_2_3"), 1);
    EXPECT_EQ(store.getInt(keys::Level_Number), 4);
}

TEST(LevelProgress, NothingMovesPastTheLevelData) {
    SavedStore store = SavedStore::inMemory();
    store.setInt(keys::Level_Number, 16);
    // Sixteen levels have indices 0 to 15, so 16 is out of range and neither direction may move
    // it.
    EXPECT_EQ(advanceProgress(store, 16, 16), 16);
    EXPECT_EQ(stepBackProgress(store, 16, 16), 16);
    EXPECT_EQ(store.getInt(keys::Level_Number), 16);
    finishFinalLevel(store);
    EXPECT_EQ(store.getInt(keys::Level_Number), 16);
}

}  // namespace
}  // namespace wg
