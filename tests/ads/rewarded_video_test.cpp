// RewardedVideo: one rewarded ad for the whole run, loaded by the first instance, only logged.
#include "ads/rewarded_video.h"

#include <gtest/gtest.h>

#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::AdKind;
using adtest::AdTestWorld;
using Scene = RewardedVideo::ActiveScene;

RewardedVideo* addRewardedVideo(AdTestWorld& t, const char* name, Scene scene) {
    auto* video = t.world.createObject(name)->add<RewardedVideo>();
    // Set before the world runs, because the script uses it later to choose its success line.
    video->activeScene = scene;
    return video;
}

TEST(RewardedVideoScript, OnlyTheFirstInstanceLoadsItsOwnAdASecondAfterItsFirstTick) {
    AdTestWorld t;
    addRewardedVideo(t, "Menu", Scene::MainMenu);
    addRewardedVideo(t, "Selection", Scene::Selection);
    t.run(0.9);
    EXPECT_TRUE(t.requestedUnits(AdKind::Rewarded).empty()) << "loaded before the second was over";
    t.run(0.2);
    ASSERT_EQ(t.sim().requests().size(), 1u);
    const auto& request = t.sim().requests()[0];
    // The identifier comes from the script's own constant, so this ad does not depend on an
    // adapter or its lists.
    EXPECT_EQ(request.unitId, RewardedVideo::NetworkRewardedVideoID);
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_TRUE(request.extras.empty()) << "this ad carries no consent extra";
    t.run(1);
    EXPECT_TRUE(t.logged("RewardedAdLoaded event received"));
}

// Traces the whole life of the one ad: a show before it exists logs not-ready, the next show plays
// and pays, and a show after the close logs not-ready again. That makes two not-ready lines and
// one success line.
TEST(RewardedVideoScript, ServesAtMostOneVideoPerRun) {
    AdTestWorld t;
    RewardedVideo* video = addRewardedVideo(t, "Gameplay", Scene::Gameplay);
    video->ShowRewardedAd();
    EXPECT_TRUE(t.logged("Rewarded ad is not ready yet"));
    // Has to cover both the second that passes before the request and the load that follows it.
    t.run(2.1);
    video->ShowRewardedAd();
    t.run(3.2);
    EXPECT_TRUE(t.logged("RewardedAdOpening event received"));
    EXPECT_TRUE(t.logged("onSuccess: GP"));
    EXPECT_TRUE(t.logged("RewardedAdClosed event received"));

    // Leaves time for a reload to be requested, so that the request count of 1 below is real
    // evidence that none was.
    t.run(2);
    video->ShowRewardedAd();
    t.run(3.2);
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 1u) << "reloaded after the close";
    EXPECT_EQ(t.loggedCount("Rewarded ad is not ready yet"), 2u);
    EXPECT_EQ(t.loggedCount("onSuccess: GP"), 1u);
}

TEST(RewardedVideoScript, TheSuccessLineNamesTheLoadingInstancesScreen) {
    const std::pair<Scene, const char*> cases[] = {{Scene::MainMenu, "onSuccess: MM"},
                                                   {Scene::Selection, "onSuccess: SS"},
                                                   {Scene::Level, "onSuccess: LS"},
                                                   {Scene::Gameplay, "onSuccess: GP"}};
    for (const auto& [scene, line] : cases) {
        // A fresh world for each scene, since within one run just the first instance loads an ad
        // and the success line comes from it.
        AdTestWorld t;
        RewardedVideo* video = addRewardedVideo(t, "Screen", scene);
        t.run(2.1);
        video->ShowRewardedAd();
        t.run(3.2);
        EXPECT_EQ(t.loggedCount(line), 1u) << line;
    }
}

TEST(RewardedVideoScript, LogsFailuresWithTheSdkMessageAndDoesNotReload) {
    auto settings = adtest::quickSettings();
    settings.outcomes[RewardedVideo::NetworkRewardedVideoID] = adsdk::LoadOutcome::failure("Unit disabled.");
    AdTestWorld t(settings);
    addRewardedVideo(t, "Menu", Scene::MainMenu);
    // Runs well past the failure so that a retry would show up in the count. The adapter's
    // rewarded video behaves differently and asks again after a failed load.
    t.run(4);
    EXPECT_TRUE(t.logged("RewardedAdFailedToLoad event received with message: Unit disabled."));
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 1u);
}

}  // namespace
}  // namespace wg
