// The adapter's rewarded video: the two callbacks, the offer only in the play scene, and a fresh
// rewarded ad after every close or failure.
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::AdKind;
using adsdk::RewardedEnding;
using adtest::AdTestWorld;

// Counts how often the adapter calls back. The returned functions hold a pointer to this object,
// so it must stay alive and in place for as long as the adapter may call them.
struct Outcomes {
    int success = 0;
    int fail = 0;
    std::function<void()> onSuccess() {
        return [this] { ++success; };
    }
    std::function<void()> onFail() {
        return [this] { ++fail; };
    }
};

TEST(AdapterRewarded, NotLoadedCallsTheFailureAndSaysSo) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    Outcomes o;
    adapter->ShowRewardedAd(o.onSuccess(), o.onFail());  // none exists yet
    EXPECT_EQ(o.fail, 1);
    adapter->InitializeAds();
    // The ad object exists by now but has not finished loading. The adapter treats this like
    // having no ad: the failure callback runs at once and the same line is logged a second time.
    t.run(0.7);  // created, still loading
    adapter->ShowRewardedAd(o.onSuccess(), o.onFail());
    EXPECT_EQ(o.fail, 2);
    EXPECT_EQ(o.success, 0);
    EXPECT_EQ(t.loggedCount("Rewarded ad is not ready yet"), 2u);
}

TEST(AdapterRewarded, OutsideThePlaySceneALoadedVideoIsNeitherOfferedNorShown) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    Outcomes o;
    // The scene rule differs from the not-loaded case: the video is loaded, yet the request ends
    // without a show, without either callback and without the not-ready line.
    adapter->ShowRewardedAd(o.onSuccess(), o.onFail());
    t.run(5);
    EXPECT_FALSE(t.sim().fullScreen());
    EXPECT_EQ(o.success + o.fail, 0);
    EXPECT_FALSE(t.logged("Rewarded ad is not ready yet"));
}

struct EndingCase {
    const char* name;
    RewardedEnding ending;
    // Payouts for one video: 1 when watched to the end, 0 when closed early. The test doubles it
    // after the second video.
    int expectedSuccess;
};

class RewardedEndingCase : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RewardedEndingCase, PaysOnlyAVideoWatchedToTheEndAndLoadsAFreshOne) {
    auto settings = adtest::quickSettings();
    settings.rewardedEnding = GetParam().ending;
    AdTestWorld t(settings);
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    Outcomes o;
    // The callbacks are set directly and the video is started with ShowRewardedVideo, because
    // ShowRewardedAd shows nothing outside the play scene.
    adapter->successAction = o.onSuccess();
    adapter->failAction = o.onFail();

    adapter->ShowRewardedVideo();
    ASSERT_TRUE(t.sim().fullScreen());
    t.run(3.2);
    EXPECT_EQ(o.success, GetParam().expectedSuccess);
    // Closing early is not a failure: in that case neither callback runs.
    EXPECT_EQ(o.fail, 0);
    const std::vector<std::string> expected{"Showing Reward before", "Showing Reward After",
                                            "RewardedAdOpening event received",
                                            "RewardedAdClosed event received"};
    // Keeps just the four expected lines, in log order, so unrelated lines don't matter but a
    // repeated or misplaced one fails the comparison. The opening line comes after "Showing Reward
    // After" because SDK events arrive after the show call has returned.
    std::vector<std::string> seen;
    for (const auto& l : t.world.log().lines())
        if (std::find(expected.begin(), expected.end(), l.text) != expected.end()) seen.push_back(l.text);
    EXPECT_EQ(seen, expected);
    // One request came from initialisation and the second from the close.
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 2u) << "no fresh rewarded ad after the close";

    // Lets the replacement finish loading before it is shown.
    t.run(1.1);
    adapter->ShowRewardedVideo();  // the fresh one plays, and pays through the same callbacks
    t.run(3.2);
    // The callbacks are not set again, so they must survive the first video: 2 * 1 = 2 payouts, or
    // 2 * 0 = 0.
    EXPECT_EQ(o.success, 2 * GetParam().expectedSuccess);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedEndingCase,
                         ::testing::Values(EndingCase{"WatchedToTheEnd", RewardedEnding::WatchedToEnd, 1},
                                           EndingCase{"ClosedEarly", RewardedEnding::ClosedEarly, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdapterRewarded, AFailedShowCallsTheFailureAndLoadsAFreshOne) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    adapter->InitializeAds();
    t.run(0.7);
    Outcomes o;
    adapter->failAction = o.onFail();
    // Goes past the readiness check of ShowRewardedAd straight to the SDK, so the refusal comes
    // back as a failed-to-show event. The adapter answers that event with the failure callback and
    // a new request.
    adapter->ShowRewardedVideo();  // still loading
    t.run(0.1);
    EXPECT_EQ(o.fail, 1);
    EXPECT_TRUE(t.logged("RewardedAdFailedToShow event received with message: The ad is not ready."));
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 2u);
}

TEST(AdapterRewarded, AFailedLoadLoadsAgainAtOnce) {
    auto settings = adtest::quickSettings();
    settings.outcomes["test-rewarded-1"] = adsdk::LoadOutcome::failure("Rewarded unit unknown.");
    AdTestWorld t(settings);
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    EXPECT_TRUE(t.logged("RewardedAdFailedToLoad event received with message: Rewarded unit unknown."));
    // The unit fails on each attempt: the first failure makes request 2, and that one's failure
    // makes request 3 within the next second. The load latency spaces the attempts out.
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 2u);
    t.run(1);
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 3u);
}

TEST(AdapterRewarded, TheLatestRequestOwnsTheCallbacks) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    Outcomes first, second;
    adapter->ShowRewardedAd(first.onSuccess(), first.onFail());
    // Neither call shows anything in this scene, but the second still replaces the stored
    // callbacks. The video started next therefore pays the second pair and leaves the first
    // untouched.
    adapter->ShowRewardedAd(second.onSuccess(), second.onFail());
    adapter->ShowRewardedVideo();
    t.run(3.2);
    EXPECT_EQ(first.success, 0);
    EXPECT_EQ(second.success, 1);
}

}  // namespace
}  // namespace wg
