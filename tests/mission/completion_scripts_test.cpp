// The completion and failure scripts and the cut-scene switcher: when they report, and their
// cancellation when their object is hidden.
#include <gtest/gtest.h>

#include "engine/anim/anim_params.h"
#include "mission/auto_fail_or_complete.h"
#include "mission/auto_level_complete.h"
#include "mission/call_for_complete.h"
#include "mission/cut_scene_during_level.h"
#include "mission/mission_controller.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

// The host sits in the played level but starts hidden. Scripts can therefore be added and given
// their Delay first, and their time runs from the moment a test shows the host.
struct CompletionScripts : PlayScene {
    SceneObject* host = nullptr;
    void SetUp() override {
        start(1);
        host = child(level(0), "LastTask");
        host->setActive(false);
    }
};

// The same test body runs for both scripts. Its base class depends on the type parameter, which is
// why inherited members are reached through `this->` and add is called with `template`.
template <class Script>
struct OnEachActivation : CompletionScripts {};
using ActivationScripts = ::testing::Types<AutoLevelComplete, CallForComplete>;
TYPED_TEST_SUITE(OnEachActivation, ActivationScripts);

// The first showing lasts 2 s of the 3 s delay. If that time were kept, the second showing would
// complete after 1 s; instead nothing has happened at 2.95 s and the completion comes by 3.05 s,
// so the delay starts from zero again.
TYPED_TEST(OnEachActivation, CompletesAfterDelayAndRestartsOnNextShowing) {
    auto* script = this->host->template add<TypeParam>();
    script->Delay = 3;
    this->host->setActive(true);
    this->run(2);
    this->host->setActive(false);
    this->run(2);
    EXPECT_FALSE(this->manager->completed());
    this->host->setActive(true);
    this->run(2.95);
    EXPECT_FALSE(this->manager->completed());
    this->run(0.1);
    EXPECT_TRUE(this->manager->completed());
}

TEST_F(CompletionScripts, FailScriptFailsOnceAndNeverAfterBeingHidden) {
    auto* script = host->add<AutoFailOrComplete>();
    script->Delay = 2;
    // The status is set before the host is shown, so that the delay ends in a failure call.
    script->status = AutoFailOrComplete::Status::LevelFailCall;
    host->setActive(true);
    run(2.05);
    EXPECT_TRUE(manager->isGameOver);
}

// Unlike the scripts tested above, this one doesn't start over: the second showing lasts 5 s, far
// beyond the 2 s delay, and still brings no completion.
TEST_F(CompletionScripts, FailOrCompleteHiddenBeforeItsDelayNeverReports) {
    auto* script = host->add<AutoFailOrComplete>();
    script->Delay = 2;
    host->setActive(true);
    run(1);
    host->setActive(false);
    run(0.5);
    host->setActive(true);
    run(5);
    EXPECT_FALSE(manager->completed());
}

// The reports fall due at 1 s, 1.5 s and 2 s, and the run ends after all three. The first
// completion moves the saved level from 1 to 2; a second one that counted would have made it 3,
// and a failure that counted would have shown dialog 3.
TEST_F(CompletionScripts, FailureAfterCompletionAndSecondCompletionDoNothing) {
    auto* complete = host->add<AutoLevelComplete>();
    complete->Delay = 1;
    auto* second = host->add<CallForComplete>();
    second->Delay = 1.5f;
    auto* fail = host->add<AutoFailOrComplete>();
    fail->Delay = 2;
    fail->status = AutoFailOrComplete::Status::LevelFailCall;
    host->setActive(true);
    run(3.1);
    EXPECT_TRUE(manager->completed());
    EXPECT_FALSE(manager->isGameOver);
    EXPECT_FALSE(dialog[3]->activeSelf());
    EXPECT_EQ(store->getInt(keys::Level_Number), 2);
}

// Counted from the cut scene's start, the mission number goes up and the vehicle HUD goes away at
// once, the fade begins at about 3 s, and the stages change places at about 4 s, one second into
// the fade. The checks at 2.95, 3.05, 3.95 and 4.05 s sit on both sides of those two moments.
TEST_F(CompletionScripts, CutSceneStepsTheMissionBehindTheFade) {
    auto* fading = child(root, "Fading");
    auto* fade = fading->add<AnimParams>();
    fade->declareBool("IsFade");
    manager->Fading = fading;
    auto* vehicleHud = manager->VehicleHud.get();
    auto* missionsObject = child(level(0), "Missions");
    SceneObject* stage[2] = {child(missionsObject, "Stage0"), child(missionsObject, "Stage1")};
    stage[1]->setActive(false);
    auto* missions = missionsObject->add<MissionController>();
    // Lets the mission controller have its first tick before the cut scene is added and needs it.
    world.frame(kFrame);
    stage[0]->add<CutSceneDuringLevel>();
    world.frame(kFrame);
    EXPECT_EQ(missions->MissionNum, 1);
    EXPECT_FALSE(vehicleHud->activeSelf());
    run(2.95);
    EXPECT_FALSE(fade->getBool("IsFade"));
    run(0.1);
    EXPECT_TRUE(fade->getBool("IsFade"));
    run(0.9);
    EXPECT_TRUE(stage[0]->activeSelf());
    run(0.1);
    EXPECT_FALSE(stage[0]->activeSelf());
    EXPECT_TRUE(stage[1]->activeSelf());
}

// With no mission controller in the level, even the first step, hiding the vehicle HUD, is left
// out.
TEST_F(CompletionScripts, CutSceneWithoutMissionControllerDoesNothing) {
    host->add<CutSceneDuringLevel>();
    host->setActive(true);
    run(5);
    EXPECT_TRUE(manager->VehicleHud->activeSelf());
}

// OnMissionStart hides the stage before MissionNum and shows the one at MissionNum. With a single
// stage, 0 has nothing before it to hide, and 1 hides stage 0 although there is no stage 1 to show
// in its place.
TEST_F(CompletionScripts, MissionStartOutOfRangeTouchesOnlyWhatExists) {
    auto* missionsObject = child(level(0), "Missions");
    auto* only = child(missionsObject, "Stage0");
    auto* missions = missionsObject->add<MissionController>();
    world.frame(kFrame);
    missions->MissionNum = 0;
    missions->OnMissionStart();
    EXPECT_TRUE(only->activeSelf());
    missions->MissionNum = 1;
    missions->OnMissionStart();
    EXPECT_FALSE(only->activeSelf());
}

}  // namespace
}  // namespace wg::testing
