// The adapter's initialisation: the offline retry in real time, the completion's first loads and
// the consent answer passed to the network and to every request.
#include <gtest/gtest.h>

#include <optional>

#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::AdKind;
using adsdk::CallKind;
using adtest::AdTestWorld;

// One run of the offline retry. The expected time is the first multiple of 5 s at or after
// `onlineAt`: 3 gives 5 and 12 gives 15.
struct OfflineCase {
    const char* name;
    double onlineAt;  // real seconds; 0 = online from the start
    float timeScale;
    double expectedInitialisation;
};

class OfflineRetry : public ::testing::TestWithParam<OfflineCase> {};

// The SDK is asked exactly once, at the first 5 s attempt that finds the device online.
TEST_P(OfflineRetry, AsksTheSdkAtTheFirstAttemptThatIsOnline) {
    const OfflineCase& c = GetParam();
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.world.time().setTimeScale(c.timeScale);
    t.app->setInternetReachable(c.onlineAt <= 0);

    adapter->InitializeAds();
    std::optional<double> askedAt;
    // Catches an attempt made inside InitializeAds, before any frame; the loop could only record
    // it one frame late.
    if (t.callCount(CallKind::Initialize) == 1) askedAt = 0.0;
    // Running to 17 s leaves 2 s after the latest expected attempt, enough for the 0.5 s
    // initialisation to finish, and lets the earlier cases show any unwanted attempt at 10 or 15
    // s.
    while (t.world.time().realTime() < 17.0) {
        t.world.frame(AdTestWorld::kFrame);
        if (t.world.time().realTime() >= c.onlineAt) t.app->setInternetReachable(true);
        if (!askedAt && t.callCount(CallKind::Initialize) == 1) askedAt = t.world.time().realTime();
    }
    ASSERT_TRUE(askedAt) << "the SDK was never asked";
    // The tolerance of 0.05 s is three frames of 1/60 s, since a waiting attempt can only happen
    // on a frame.
    EXPECT_NEAR(*askedAt, c.expectedInitialisation, 0.05);
    EXPECT_EQ(t.callCount(CallKind::Initialize), 1u);
    EXPECT_TRUE(adapter->initialized);
    EXPECT_FALSE(adapter->initializedCalled);
}

// With the device online from 12 s, the attempts at 5 and 10 s fail and the one at 15 s succeeds.
// The paused case has a time scale of 0, so it passes only if the wait counts real time.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineRetry,
                         ::testing::Values(OfflineCase{"OnlineFromTheStart", 0, 1, 0},
                                           OfflineCase{"OnlineAt3", 3, 1, 5},
                                           OfflineCase{"OnlineAt12", 12, 1, 15},
                                           OfflineCase{"OnlineAt12WhilePaused", 12, 0, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdInitialisation, ACallWhileARetryWaitsStartsNoSecondChain) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.app->setInternetReachable(false);
    adapter->InitializeAds();
    t.run(1);
    EXPECT_TRUE(adapter->initializedCalled);
    adapter->InitializeAds();
    t.run(2);
    adapter->InitializeAds();  // a chain from here would try again at 8 and 13
    t.run(9);                  // now at 12 s
    t.app->setInternetReachable(true);
    // From 12 to 14.5 s the device is online, but only a chain begun at 3 s would try then, at 13
    // s. The chain begun at 0 s tries at 15 s, inside the last run.
    t.run(2.5);
    EXPECT_EQ(t.callCount(CallKind::Initialize), 0u) << "asked before the 15 s attempt";
    t.run(1);
    EXPECT_EQ(t.callCount(CallKind::Initialize), 1u);
}

TEST(AdInitialisation, CompletionLoadsEveryAdOnceAndLaterCallsDoNothing) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter({"test-int-A", "test-int-B"});
    // A counter of -1 means that no interstitial has been requested yet; the first request moves
    // it to 0, the index of "test-int-A".
    EXPECT_EQ(adapter->interstitialCounter, -1);
    t.initialise(*adapter);

    EXPECT_TRUE(adapter->initialized);
    EXPECT_EQ(adapter->interstitialCounter, 0);
    EXPECT_TRUE(t.sim().iosAppPauseOnBackground());
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial), std::vector<std::string>{"test-int-A"});
    EXPECT_EQ(t.requestedUnits(AdKind::Banner), std::vector<std::string>{"test-banner-1"});
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded), std::vector<std::string>{"test-rewarded-1"});
    ASSERT_EQ(t.sim().banners().size(), 1u);
    EXPECT_EQ(t.sim().banners()[0].position, adsdk::AdPosition::Top);
    EXPECT_EQ(t.sim().banners()[0].size, adsdk::AdSize::smartBanner());
    EXPECT_TRUE(t.logged("HandleAdLoaded event received"));
    EXPECT_TRUE(t.logged("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(t.logged("RewardedAdLoaded event received"));

    adapter->InitializeAds();
    // 2 s outlasts the 0.5 s initialisation and the 1 s load together, so a repeated
    // initialisation would show up in the counts.
    t.run(2);
    EXPECT_EQ(t.callCount(CallKind::Initialize), 1u);
    EXPECT_EQ(t.sim().requests().size(), 3u);
}

// Each completion the SDK reports runs the completion step: the banner and the interstitial are
// replaced, and a further rewarded ad is created.
TEST(AdInitialisation, ACallWhileInitialisingAsksAgainAndKeepsOneBanner) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    adapter->InitializeAds();
    // 0.2 s is less than the 0.5 s latency, so the second call arrives before the first
    // completion.
    t.run(0.2);
    adapter->InitializeAds();
    t.run(2);
    EXPECT_EQ(t.callCount(CallKind::Initialize), 2u);
    EXPECT_EQ(t.sim().banners().size(), 1u);
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 2u);
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial).size(), 2u);
}

// `networkConsent` is what the mediated network was told, empty when it was told nothing;
// `nonPersonalised` means that requests carry the extra npa=1.
struct ConsentCase {
    const char* name;
    std::optional<int> stored;  // empty: the key is missing
    std::optional<bool> networkConsent;
    bool nonPersonalised;
};

class Consent : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(Consent, GoesToTheNetworkAndToEveryRequest) {
    const ConsentCase& c = GetParam();
    AdTestWorld t;
    if (c.stored) t.store->setInt(keys::ConsentSet, *c.stored);
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);

    EXPECT_EQ(t.sim().hasUserConsent(kMediatedAdNetwork), c.networkConsent);
    // Without this check the loop below would pass on an empty list.
    ASSERT_EQ(t.sim().requests().size(), 3u);
    for (const auto& r : t.sim().requests()) {
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"}) << r.unitId;
        if (c.nonPersonalised)
            EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", "1"}})) << r.unitId;
        else
            EXPECT_TRUE(r.extras.empty()) << r.unitId;
    }
}

// Only a stored 1 counts as consent; 2 is treated like a refusal. A missing key also gives
// non-personalised requests, but the network is told nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Consent,
                         ::testing::Values(ConsentCase{"Missing", std::nullopt, std::nullopt, true},
                                           ConsentCase{"Declined", 0, false, true},
                                           ConsentCase{"Given", 1, true, false},
                                           ConsentCase{"OtherValue", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdInitialisation, ConsentIsReadAfreshForEveryRequest) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    ASSERT_EQ(t.sim().requests().back().extras.count("npa"), 1u);
    // Changed after initialisation: the next banner request must drop npa with no restart of the
    // adapter.
    t.store->setInt(keys::ConsentSet, 1);
    adapter->loadBanner();
    EXPECT_TRUE(t.sim().requests().back().extras.empty());
}

}  // namespace
}  // namespace wg
