// The player's trigger checks, tag by tag with their latches and waits, and the capture gauge.
#include <gtest/gtest.h>

#include <algorithm>

#include "mission/caught_bastard.h"
#include "mission/check_triggers.h"
#include "mission/sliding_door.h"
#include "platform/character/health.h"
#include "player/foot_step_splash.h"
#include "tests/mission/props_fixture.h"

namespace wg::testing {
namespace {

// A player with health and the trigger checks, in the shared props scene. Most tests call the
// enter and exit callbacks directly, so they control the exact moment and order; only the test
// with real physics moves the player into a volume.
struct TriggerChecks : PropsScene {
    SceneObject* player = nullptr;
    CheckTriggers* checks = nullptr;
    Health* health = nullptr;

    void SetUp() override {
        PropsScene::SetUp();
        player = mover("Player", "Player", {0, 1, 0});
        health = player->add<Health>();
        checks = player->add<CheckTriggers>();
    }
    // Entry and exit are delivered as the physics delivers them; the volume sits far away.
    BoxCollider* tagged(const std::string& tag, const std::string& name = "") {
        // The name falls back to the tag. Tests that need two volumes with one tag pass names to
        // tell them apart.
        return volume(name.empty() ? tag : name, tag, {50, 0, 0});
    }
    FootStepSplash* splash() {
        auto* s = child(root, "Splash")->add<FootStepSplash>();
        // The frame gives the new component its first tick before a test sends it any water.
        world.frame(kFrame);
        return s;
    }
};

TEST_F(TriggerChecks, TargetFadesAndNotifiesAtOnceAndAdvancesOneAndAHalfSecondsLater) {
    auto* target = tagged("Target");
    checks->onTriggerEnter(*target);
    EXPECT_TRUE(fade->getBool("IsFade"));
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(checks->IsOnce);
    run(1.45);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
    run(0.1);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    run(0.9);
    EXPECT_EQ(shownTask(), 1);
    run(0.1);
    EXPECT_EQ(shownTask(), 2);
}

// The latch belongs to the player's checks and not to the volume: neither another Target nor the
// first one again moves the number past 2.
TEST_F(TriggerChecks, TargetParksOncePerScene) {
    auto* first = tagged("Target", "First");
    auto* second = tagged("Target", "Second");
    checks->onTriggerEnter(*first);
    run(3);
    checks->onTriggerEnter(*second);
    checks->onTriggerEnter(*first);
    run(3);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
}

// The level fails before the entry, and the two seconds are longer than the wait of 1.5 s, so the
// advance was refused and is not merely late.
TEST_F(TriggerChecks, TargetAfterFailureShowsTheNoticeButDoesNotAdvance) {
    manager->OnLevelFail();
    checks->onTriggerEnter(*tagged("Target"));
    EXPECT_TRUE(parked->activeSelf());
    run(2);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
}

// No frame runs between the entry and the checks, so the failure has to take effect inside the
// callback itself.
TEST_F(TriggerChecks, GameOverFailsTheLevel) {
    checks->onTriggerEnter(*tagged("GameOver"));
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(dialog[3]->activeSelf());
}

// The splash is a plain flag and not a count of the waters entered. Leaving the pond clears it
// although the player never left the stream. Exits from volumes with other tags must not touch it.
TEST_F(TriggerChecks, WaterSetsTheSplashAndTheFirstExitClearsIt) {
    auto* splashes = splash();
    auto* pond = tagged("Water", "Pond");
    auto* stream = tagged("Water", "Stream");
    checks->onTriggerEnter(*pond);
    EXPECT_TRUE(splashes->IsSplash);
    checks->onTriggerEnter(*stream);
    checks->onTriggerExit(*pond);
    EXPECT_FALSE(splashes->IsSplash);
    checks->onTriggerExit(*tagged("Cage"));  // leaving another volume changes nothing
    checks->onTriggerEnter(*stream);
    checks->onTriggerExit(*tagged("Target"));
    EXPECT_TRUE(splashes->IsSplash);
}

// The instance is static and shared by all tests in the process, so this also needs any splash
// from an earlier test to have let go of it.
TEST_F(TriggerChecks, WaterWithoutASplashHolderDoesNothing) {
    checks->onTriggerEnter(*tagged("Water"));
    checks->onTriggerExit(*tagged("Water", "Other"));
    EXPECT_FALSE(FootStepSplash::instance);
}

// Cage has no latch, so the same volume counts twice and the number goes from 1 to 3 at once. The
// display waits about a second and then goes straight to 3. The parked notice belongs to Target
// and stays hidden.
TEST_F(TriggerChecks, EveryCageEntryAdvancesAtOnceAndTwoWithinASecondMerge) {
    auto* cage = tagged("Cage");
    checks->onTriggerEnter(*cage);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    EXPECT_FALSE(parked->activeSelf());
    checks->onTriggerEnter(*cage);
    EXPECT_EQ(tasks->CurrentTaskNumber, 3);
    run(1.05);
    EXPECT_EQ(shownTask(), 3);
}

TEST_F(TriggerChecks, DoorOpensItsSlidingDoorAndHidesItsMinimapMarker) {
    auto* doorVolume = tagged("Door");
    auto* leaf = child(level(0), "Leaf");
    // The marker sits two levels down, under the icon, so a search of the direct children alone
    // would miss it.
    auto* marker = child(child(&doorVolume->object(), "Icon"), kMiniMapMarkerName);
    auto* door = doorVolume->object().add<SlidingDoor>();
    door->MoveAbleDoors.push_back({{3, 0, 0}, leaf, false, 1});
    checks->onTriggerEnter(*doorVolume);
    // The flag is read before any frame has run, so the entry itself starts the move; the leaf
    // then needs time to arrive at 3.
    EXPECT_TRUE(door->MoveAbleDoors[0].IsTweeining);
    EXPECT_FALSE(marker->activeSelf());
    run(1.1);
    EXPECT_NEAR(leaf->localPosition().x, 3, 1e-4);
}

// The two effects are independent: a volume without a SlidingDoor still hides its marker, and one
// without a marker still opens its door.
TEST_F(TriggerChecks, DoorWithoutADoorOrMarkerStillDoesWhatItCan) {
    auto* bare = tagged("Door", "Bare");
    auto* marker = child(&bare->object(), kMiniMapMarkerName);
    checks->onTriggerEnter(*bare);
    EXPECT_FALSE(marker->activeSelf());
    auto* doorOnly = tagged("Door", "DoorOnly");
    auto* door = doorOnly->object().add<SlidingDoor>();
    door->MoveAbleDoors.push_back({{0, 5, 0}, child(level(0), "Leaf"), false, 0.5f});
    checks->onTriggerEnter(*doorOnly);
    EXPECT_TRUE(door->MoveAbleDoors[0].IsTweeining);
}

TEST_F(TriggerChecks, DamageKillsOnceAndLaterVolumesDoNothing) {
    int deaths = 0;
    // The listener writes to a local variable, so it must not fire after the test body has
    // returned.
    health->addDeathListener(*checks, [&](Health&) { ++deaths; });
    checks->onTriggerEnter(*tagged("Damage"));
    EXPECT_TRUE(health->isDead());
    EXPECT_TRUE(checks->damageTaken());
    checks->onTriggerEnter(*tagged("Damage", "Second"));
    EXPECT_EQ(deaths, 1);
}

// Here the player is placed inside the volume and the physics has to report the entry. As Cage has
// no latch, a report repeated on each step would push the number past 2 during the further half
// second.
TEST_F(TriggerChecks, WalkingThroughVolumesWithRealPhysics) {
    volume("Cage", "Cage", {5, 1, 0});
    player->setPosition({5, 1, 0});
    run(0.1);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    run(0.5);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);  // staying inside is no new entry
}

// The catcher's volume is centred on (0, 1, 0) and the enemy waits 30 units away, well outside it.
// The frame at the end of SetUp lets both settle before a test moves the enemy in.
struct Capture : PropsScene {
    CaughtBastard* catcher = nullptr;
    SceneObject* enemy = nullptr;

    void SetUp() override {
        PropsScene::SetUp();
        catcher = volume("Catcher", "Untagged", {0, 1, 0}, glm::vec3(4))->object().add<CaughtBastard>();
        enemy = mover("Enemy", "Enemy", {30, 1, 0});
        world.frame(kFrame);
    }
    void enemyIn() { enemy->setPosition({0, 1, 0}); }
    void enemyOut() { enemy->setPosition({30, 1, 0}); }
};

// One collider fills the gauge by 0.1 per second, so 9.9 s gives 0.99 and no capture yet, while
// 10.05 s passes 1. The notice appears and the gauge goes at the capture itself; the task number
// follows within a second and the shown task within two.
TEST_F(Capture, TenSecondsInRangeFillTheGaugeAndTheNextStepCaptures) {
    enemyIn();
    run(9.9);
    EXPECT_NEAR(catcher->RangeTimer, 0.99, 0.005);
    EXPECT_NEAR(gauge->fillAmount(), catcher->RangeTimer, 1e-6);
    EXPECT_FALSE(catcher->caught());
    run(0.15);
    EXPECT_TRUE(catcher->caught());
    EXPECT_TRUE(world.log().contains("Caught"));
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_FALSE(gaugePanel->activeSelf());
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
    run(1.0);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    run(1.0);
    EXPECT_EQ(shownTask(), 2);
}

// The gauge drains as fast as it fills: 0.6 after six seconds in, 0.4 after two out. Another 5.9 s
// makes 0.99, and the last 0.2 s takes it over 1.
TEST_F(Capture, SixInTwoOutThenSixMore) {
    enemyIn();
    run(6);
    EXPECT_NEAR(catcher->RangeTimer, 0.6, 0.005);
    enemyOut();
    run(2);
    EXPECT_NEAR(catcher->RangeTimer, 0.4, 0.005);
    EXPECT_NEAR(gauge->fillAmount(), 0.4, 0.005);
    enemyIn();
    run(5.9);
    EXPECT_FALSE(catcher->caught());
    run(0.2);
    EXPECT_TRUE(catcher->caught());
}

// One second of filling needs only one second to drain, so three seconds would go far below zero
// without a stop. The shown gauge must be exactly 0, while the timer may end a fraction of a step
// to either side of it.
TEST_F(Capture, DrainStopsAtZeroAndOtherTagsNeitherStartNorStopTheRange) {
    enemyIn();
    run(1);
    enemyOut();
    run(3);
    EXPECT_EQ(gauge->fillAmount(), 0);
    EXPECT_LE(catcher->RangeTimer, 0.001f);
    EXPECT_GT(catcher->RangeTimer, -0.005f);
    auto* bystander = mover("Bystander", "Animal", {0, 1, 0});
    run(1);
    EXPECT_FALSE(catcher->inRange());
    enemyIn();
    run(1);
    bystander->setPosition({-30, 1, 0});
    run(0.5);
    EXPECT_TRUE(catcher->inRange());
}

// Each collider inside adds its own 0.1 per second once the enemy has started the range, so two of
// them give 0.4 after two seconds. The animal counts here although it cannot start the range by
// itself.
TEST_F(Capture, TwoCollidersInsideFillTwiceAsFast) {
    enemyIn();
    mover("Bystander", "Animal", {0.5f, 1, 0});
    run(2);
    EXPECT_NEAR(catcher->RangeTimer, 0.4, 0.01);
}

// Leaving and coming back after the capture must not bring a second "Caught" into the log. The
// enemy is still inside when OnReset is called, so the cleared range comes from the reset and not
// from an exit.
TEST_F(Capture, CapturesOnceAndOnResetStopsTheFill) {
    enemyIn();
    run(10.2);
    ASSERT_TRUE(catcher->caught());
    enemyOut();
    run(0.2);
    enemyIn();
    run(2);
    EXPECT_EQ(std::count_if(world.log().lines().begin(), world.log().lines().end(),
                            [](const LogLine& l) { return l.text == "Caught"; }),
              1);
    catcher->OnReset();
    EXPECT_FALSE(catcher->inRange());
}

}  // namespace
}  // namespace wg::testing
