// The level run: choosing the level, the countdown, pause and resume, hits, and the outcome
// routines with their timetable and the saved progress they move.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

using LevelRun = PlayScene;

TEST_F(LevelRun, ShowsTheSavedLevelAndOnlyIt) {
    // The saved number counts from 1 and the manager's LevelNumber from 0, so 4 becomes index 3.
    start(4);
    EXPECT_EQ(manager->LevelNumber, 3);
    EXPECT_EQ(gameManager::instance.get(), manager);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(level(i)->activeSelf(), i == 3) << i;
    for (auto* d : dialog) EXPECT_FALSE(d->activeSelf());
    EXPECT_TRUE(manager->IsGameStart);
}

TEST_F(LevelRun, LevelNumberThatNamesNoLevelIsLoggedAndBroughtIntoRange) {
    // Number 0 would give index -1; the manager logs it and falls back to the first level.
    start(0);
    EXPECT_EQ(manager->LevelNumber, 0);
    EXPECT_TRUE(level(0)->activeSelf());
    EXPECT_TRUE(world.log().contains("names no level"));
}

TEST_F(LevelRun, UntimedLevelNeverCountsDown) {
    start(1);
    run(3);
    EXPECT_FALSE(timeUi->activeSelf());
    EXPECT_FALSE(alarm->activeSelf());
    EXPECT_FALSE(manager->isGameOver);
    // A gameTime of 0 here means that there is no limit, and must not be taken for a countdown
    // that has run out.
    EXPECT_FLOAT_EQ(manager->gameTime, 0);
}

TEST_F(LevelRun, CountdownShowsPanelOnFirstTickAndFormatsMinutesSecondsHundredths) {
    start(1, 130);
    EXPECT_TRUE(timeUi->activeSelf());
    run(1);
    // One frame more than the second just run has been counted off, hence the extra 1/60.
    EXPECT_NEAR(manager->gameTime, 129 - 1.0 / 60, 1e-3);
    // About 128.98 s left reads as 2 minutes and 8 seconds. The hundredths are left out of the
    // comparison.
    EXPECT_EQ(countdown().substr(0, 6), "02:08:");
    EXPECT_FALSE(alarm->activeSelf());
}

TEST_F(LevelRun, ShortLevelRaisesAlarmAtOnceThenTimesOutAndFails) {
    start(1, 8);
    EXPECT_TRUE(alarm->activeSelf());
    // Just past the 8 s limit: the label stands at zero, the alarm is off and the failure panel,
    // dialog[3], is up.
    run(8.1);
    EXPECT_EQ(countdown(), "00:00:00");
    EXPECT_FALSE(alarm->activeSelf());
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(dialog[3]->activeSelf());
    // A timed-out level follows the same timetable as any other failure, so time stops 3 s later.
    run(3.1);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0);
}

TEST_F(LevelRun, RestartedCountdownDoesNotRaiseTheAlarmTwice) {
    start(1, 12);
    run(2.5);
    EXPECT_TRUE(alarm->activeSelf());
    // Confirming the objective restarts the countdown while the alarm is on. The alarm must go off
    // and then stay off, although little time is left.
    manager->OK_Objective();
    world.frame(kFrame);
    EXPECT_FALSE(alarm->activeSelf());
    run(3);
    EXPECT_FALSE(alarm->activeSelf());
}

TEST_F(LevelRun, TimeOutDuringLastCutSceneDoesNotFail) {
    start(1, 1);
    // Set before the limit of 1 s runs out, since the flag is what keeps the time-out from failing
    // the level.
    manager->IsLastCutScene = true;
    run(2);
    EXPECT_FALSE(manager->isGameOver);
    EXPECT_LE(manager->gameTime, 0);
    EXPECT_FALSE(dialog[3]->activeSelf());
}

TEST_F(LevelRun, PauseFreezesCountdownAndWaitsResumeContinues) {
    start(1, 60);
    run(1);
    manager->OnParkedImg();
    manager->Pause();
    const float frozen = manager->gameTime;
    const std::string shown = countdown();
    // Frames keep coming while the game is paused, so an unchanged time shows that the countdown
    // follows scaled time.
    run(5);
    EXPECT_FLOAT_EQ(manager->gameTime, frozen);
    EXPECT_EQ(countdown(), shown);
    EXPECT_TRUE(dialog[0]->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(map->activeSelf());
    manager->Resume();
    EXPECT_FALSE(dialog[0]->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    run(1);
    // Only the second after Resume is taken off; the 5 s spent paused are not.
    EXPECT_NEAR(manager->gameTime, frozen - 1, 0.02);
}

TEST_F(LevelRun, PauseAndResumeSetListenerVolume) {
    auto& listener = world.provide(std::make_shared<AudioListener>());
    start(1);
    manager->Pause();
    EXPECT_FLOAT_EQ(listener.volume(), 0);
    manager->Resume();
    EXPECT_FLOAT_EQ(listener.volume(), 1);
}

TEST_F(LevelRun, ParkedNoticeHidesOneAndAHalfSecondsAfterTheFirstCall) {
    start(1);
    auto* notice = child(root, "Parked");
    notice->setActive(false);
    manager->ParkedImg = notice;
    manager->OnParkedImg();
    run(1);
    // The second call comes 1 s into the first wait and must not extend it: the notice is gone at
    // 1.55 s, while a restarted wait would last until 2.5 s.
    manager->OnParkedImg();
    EXPECT_TRUE(notice->activeSelf());
    run(0.55);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(LevelRun, ThreeHitsClearIndicatorsOneAndTwoAndFailOnce) {
    start(1);
    manager->OnHit();
    manager->OnHit();
    // Two hits turn off indicators 1 and 2 and leave indicator 0 on; the third hit is the one that
    // fails the level.
    EXPECT_TRUE(manager->HitIndicator[0]->isOn);
    EXPECT_FALSE(manager->HitIndicator[1]->isOn);
    EXPECT_FALSE(manager->HitIndicator[2]->isOn);
    EXPECT_FALSE(manager->isGameOver);
    manager->OnHit();
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(dialog[3]->activeSelf());
    // The panel is hidden by hand so that a second failure would become visible by showing it
    // again.
    dialog[3]->setActive(false);
    manager->OnHit();
    EXPECT_FALSE(dialog[3]->activeSelf());
}

TEST_F(LevelRun, FailureTimetableLeavesCountdownStandingThreeSecondsLater) {
    start(1, 50);
    run(10);
    manager->OnLevelFail();
    EXPECT_TRUE(dialog[3]->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    run(2.9);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    run(0.2);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0);
    // The countdown keeps running until time stops: 50 - 10 - 3 = 37. The 5 s that follow change
    // nothing.
    EXPECT_NEAR(manager->gameTime, 37, 0.05);
    run(5);
    EXPECT_NEAR(manager->gameTime, 37, 0.05);
}

TEST_F(LevelRun, CompletionTimetableAndProgress) {
    start(4);
    manager->OnLevelComplete();
    EXPECT_FALSE(map->activeSelf());
    // Checks at 1.9 s and 2.1 s bracket the 2 s delay; neither the panel nor the progress may
    // appear early.
    run(1.9);
    EXPECT_FALSE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 4);
    run(0.2);
    EXPECT_TRUE(dialog[1]->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    // The key names group 0, as no group was saved, and the next index, 4.
    EXPECT_EQ(store->getInt("levels_0_4"), 1);
    EXPECT_EQ(store->getInt(keys::Level_Number), 5);
    EXPECT_EQ(manager->LevelNumber, 4);
    EXPECT_TRUE(manager->isLevelCompButRetry);
    // Now 2.9 s in, time still runs at full speed; by 3.1 s it has dropped to a quarter, not to
    // zero as after a failure.
    run(0.8);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    run(0.2);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.25f);
}

TEST_F(LevelRun, SecondCompletionAndLaterFailureDoNothing) {
    start(2);
    manager->OnLevelComplete();
    manager->OnLevelComplete();
    manager->OnLevelFail();
    run(2.1);
    // One completion takes 2 to 3; a second one being counted would give 4.
    EXPECT_EQ(store->getInt(keys::Level_Number), 3);
    EXPECT_FALSE(dialog[3]->activeSelf());
    EXPECT_FALSE(manager->isGameOver);
}

TEST_F(LevelRun, CompletionReportedSoonAfterFailureStillComesTwoSecondsLater) {
    start(2);
    manager->OnLevelFail();
    // The completion falls due at 0.5 + 2 = 2.5 s, before the failure stops time at 3 s, so it
    // still goes through.
    run(0.5);
    manager->OnLevelComplete();
    run(2.1);
    EXPECT_TRUE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 3);
}

TEST_F(LevelRun, CompletionReportedLateAfterFailureFreezesWithTime) {
    start(2);
    manager->OnLevelFail();
    // Here it would fall due at 1.5 + 2 = 3.5 s, after time has stopped at 3 s, so the wait never
    // ends.
    run(1.5);
    manager->OnLevelComplete();
    run(5);
    EXPECT_FALSE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 2);
}

TEST_F(LevelRun, FinalLevelShowsFinalPanelAndWritesSixteen) {
    start(16);
    manager->OnLevelComplete();
    run(2.1);
    EXPECT_TRUE(dialog[2]->activeSelf());
    EXPECT_FALSE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 16);
    // The last index is 15, so there is no next level to unlock.
    EXPECT_FALSE(store->hasKey("levels_0_16"));
}

TEST_F(LevelRun, PayoutOfTheLevelJustCompleted) {
    start(1, 100);
    manager->CoinsData[0] = {70, 40, 10};
    // Progress has already moved to index 1 when coins are paid, so these large figures would
    // expose a payout taken from the wrong level.
    manager->CoinsData[1] = {1000, 1000, 1000};
    run(10);
    manager->OnLevelComplete();
    // About 88 of 100 s are left, which is the top tier: the label shows its figure of 100 while
    // the record pays 70.
    run(2.1);
    EXPECT_EQ(manager->GetCoinsTxt->text, "100");
    EXPECT_EQ(store->getInt(keys::Cash), 70);
    EXPECT_EQ(manager->TotalCoinsTxt->text, "70");
}

TEST_F(LevelRun, RewardedPassAdvancesWithoutPayingOrFlags) {
    start(4);
    manager->OnLevelFail();
    run(3.1);
    manager->OnFailAndRewardComplete();
    // Time already stands still after the failure, so the reward has to act at once and cannot
    // wait for a delay.
    EXPECT_TRUE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt("levels_0_4"), 1);
    EXPECT_EQ(store->getInt(keys::Level_Number), 5);
    EXPECT_EQ(store->getInt(keys::Cash), 0);
    EXPECT_EQ(manager->GetCoinsTxt->text, "0");
    EXPECT_FALSE(manager->isLevelCompButRetry);
    EXPECT_FALSE(manager->completed());
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0);
}

TEST_F(LevelRun, RewardedPassOnFinalLevelOnlyWritesSixteen) {
    start(16);
    manager->OnFailAndRewardComplete();
    EXPECT_FALSE(dialog[1]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 16);
}

TEST_F(LevelRun, CountdownRunningOnPastZeroAfterACompletionShowsZero) {
    start(1, 2);
    run(1);
    manager->OnLevelComplete();
    // The limit passes 1 s into the completion's 2 s delay, so the time goes below zero while the
    // label stays at zero.
    run(1.5);
    EXPECT_LE(manager->gameTime, 0);
    EXPECT_EQ(countdown(), "00:00:00");
}

// Leaving the level: once Retry, Next or Menu is chosen, nothing still due in the attempt being
// left (a completion frozen by a pause or by the failure, a late report, a reward) changes the
// progress, the coins or the panels, whatever the time scale does while the scene loads.
struct LeaveCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the case list capture nothing.
    void (*leave)(gameManager&);
    bool completeBeforePause;  // else: a completion reported shortly after a failure
};

class LeavingTheLevel : public PlayScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheLevel, NothingOfTheAttemptLeftChangesProgressOrCoins) {
    const LeaveCase& c = GetParam();
    // A balance other than zero makes both a late payout and a reset visible.
    store->setInt(keys::Cash, 300);
    start(4, 100);
    if (c.completeBeforePause) {
        manager->OnLevelComplete();
        // Leaves 0.3 s of the completion's 2 s delay pending when the pause stops time.
        run(1.7);
        manager->Pause();
    } else {
        manager->OnLevelFail();
        // At 1.2 s the completion is due at 3.2 s, just after the failure stops time at 3 s, so it
        // too stays pending.
        run(1.2);
        manager->OnLevelComplete();  // due after the failure has stopped time
        run(3);
    }
    // Both routes must arrive here with time stopped, or the pending completion might already have
    // run.
    ASSERT_FLOAT_EQ(world.time().timeScale(), 0);
    c.leave(*manager);
    world.time().setTimeScale(1);  // as the leaving buttons and the next scene do
    EXPECT_TRUE(manager->leaving());
    // Reports that arrive after leaving are tried as well; the 3 s that follow would be enough for
    // any of their delays to end.
    manager->OnLevelComplete();
    manager->OnLevelFail();
    manager->OnFailAndRewardComplete();
    manager->OnHit();
    run(3);
    EXPECT_EQ(store->getInt(keys::Level_Number), 4);
    EXPECT_FALSE(store->hasKey("levels_0_4"));
    EXPECT_EQ(store->getInt(keys::Cash), 300);
    EXPECT_FALSE(dialog[1]->activeSelf());
    EXPECT_EQ(manager->LevelNumber, 3);
    EXPECT_EQ(manager->hitCount(), 0);
}

// The case name becomes part of the test name, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheLevel,
    ::testing::Values(LeaveCase{"RetryAfterPause", [](gameManager& m) { m.Retry(); }, true},
                      LeaveCase{"NextAfterPause", [](gameManager& m) { m.Next(); }, true},
                      LeaveCase{"MenuAfterPause", [](gameManager& m) { m.Menu(); }, true},
                      LeaveCase{"RetryAfterFailure", [](gameManager& m) { m.Retry(); }, false},
                      LeaveCase{"MenuAfterFailure", [](gameManager& m) { m.Menu(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRun, TheFirstWayOutWins) {
    start(4);
    manager->OnLevelComplete();
    run(3.1);
    ASSERT_EQ(store->getInt(keys::Level_Number), 5);
    // The first choice marks the level as being left, so the Retry after it is ignored and cannot
    // take 5 back to 4.
    manager->Next();
    manager->Retry();  // would step the completion's progress back
    EXPECT_EQ(store->getInt(keys::Level_Number), 5);
    EXPECT_EQ(manager->LevelNumber, 4);
}

struct RetryCase {
    const char* name;
    int levelNumber;
    bool complete;
    int savedAfter;
    const char* unlockKey;  // written by the retry, or nullptr
};

class RetryProgress : public PlayScene, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryProgress, StoreMovesAsTheProgressTableSays) {
    const RetryCase& c = GetParam();
    start(c.levelNumber);
    if (c.complete)
        manager->OnLevelComplete();
    else
        manager->OnLevelFail();
    // Long enough for either outcome to run its course, so the completed cases have saved their
    // progress before the retry.
    run(3.1);
    // Cleared so that a 1 found later was written by the retry itself. The failure case has no
    // such key and writes to an unused one instead.
    store->setInt(c.unlockKey ? c.unlockKey : "levels_0_99", 0);
    manager->Retry();
    EXPECT_EQ(store->getInt(keys::Level_Number), c.savedAfter);
    if (c.unlockKey) {
        EXPECT_EQ(store->getInt(c.unlockKey), 1);
    }
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

// Completing level 4 saves 5 and the retry takes it back to 4, unlocking index 3. The final level
// saves 16 with index 15, so its retry steps back to 15 and index 14. After a failure nothing has
// moved, so nothing is taken back.
INSTANTIATE_TEST_SUITE_P(Cases, RetryProgress,
                         ::testing::Values(RetryCase{"AfterCompletingIndex3", 4, true, 4, "levels_0_3"},
                                           RetryCase{"AfterCompletingIndex0", 1, true, 1, "levels_0_0"},
                                           RetryCase{"AfterCompletingFinal", 16, true, 15, "levels_0_14"},
                                           RetryCase{"AfterFailure", 4, false, 4, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wg::testing
