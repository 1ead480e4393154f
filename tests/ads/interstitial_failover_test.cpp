// The interstitial fail-over: every failure and every shown-and-closed ad moves on to the next
// identifier, wrapping after the last.
#include <gtest/gtest.h>

#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::AdKind;
using adsdk::LoadOutcome;
using adtest::AdTestWorld;

// Walks the three identifiers once round. A fails, so index 1 is asked; B loads, is shown and
// closes, so index 2 is asked; C has no fill, so the index wraps to 0 and A is asked again.
TEST(InterstitialFailover, FailShownFailWrapsBackToTheFirst) {
    auto settings = adtest::quickSettings();
    // Outcomes are keyed by unit identifier. B has no entry here and loads normally, which gives
    // the chain one ad that can be shown between two failures.
    settings.outcomes["test-int-A"] = LoadOutcome::failure("A is down");
    settings.outcomes["test-int-C"] = LoadOutcome::noFill();
    AdTestWorld t(settings);
    MobAdsNetwork* adapter = t.addAdapter({"test-int-A", "test-int-B", "test-int-C"});
    t.initialise(*adapter);  // A failed; B asked
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial), (std::vector<std::string>{"test-int-A", "test-int-B"}));
    EXPECT_TRUE(t.logged("HandleInterstitialFailedToLoad event received with message: A is down"));

    t.run(1.1);  // B loaded
    adapter->ShowInterstitial();
    t.run(0.1);
    EXPECT_TRUE(t.logged("HandleInterstitialOpened event received"));
    // Opening must not advance the list: the count stays at the two requests made so far until B
    // has closed.
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial).size(), 2u) << "moved on while B was showing";
    t.sim().clickFullScreen();
    t.run(0.1);
    EXPECT_TRUE(t.logged("HandleInterstitialLeftApplication event received"));
    t.run(4.2);  // B closes by itself; C asked, fails; A asked
    EXPECT_TRUE(t.logged("HandleInterstitialClosed event received"));
    EXPECT_TRUE(t.logged("HandleInterstitialFailedToLoad event received with message: No fill."));
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial),
              (std::vector<std::string>{"test-int-A", "test-int-B", "test-int-C", "test-int-A"}));
    // The counter is the list index of the latest request: 0, 1, 2, then back to 0 rather than 3.
    EXPECT_EQ(adapter->interstitialCounter, 0);
}

TEST(InterstitialFailover, ShownAndClosedGoesToTheNextIdentifierNotTheSame) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter({"test-int-A", "test-int-B"});
    t.initialise(*adapter);
    adapter->ShowInterstitial();
    // Long enough for the ad to open, run its time and close, since the request for B is made in
    // answer to the close.
    t.run(3.2);
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial), (std::vector<std::string>{"test-int-A", "test-int-B"}));
    EXPECT_EQ(adapter->interstitialCounter, 1);
}

// Covers two states without a ready ad: before initialisation, and after it while the load is
// still running.
TEST(InterstitialFailover, ShowWithoutALoadedAdDoesNothing) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    adapter->ShowInterstitial();  // before initialisation
    adapter->InitializeAds();
    t.run(0.7);  // loading
    adapter->ShowInterstitial();
    // Gives an opening event time to arrive, so that its absence from the log means something.
    t.run(0.2);
    EXPECT_FALSE(t.sim().fullScreen());
    EXPECT_FALSE(t.logged("HandleInterstitialOpened event received"));
}

TEST(InterstitialFailover, AnOutOfRangeIndexMovesOnToTheNextIdentifier) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter({"test-int-A", "test-int-B"});
    t.initialise(*adapter);
    // Valid indexes here are 0 and 1, and A was asked during initialisation. Index 7 therefore
    // moves on from A to B, and -3 moves on from B, wrapping to A.
    adapter->LoadInterstitial(7);
    adapter->LoadInterstitial(-3);
    EXPECT_EQ(t.requestedUnits(AdKind::Interstitial),
              (std::vector<std::string>{"test-int-A", "test-int-B", "test-int-A"}));
}

TEST(InterstitialFailover, AnEmptyListLoadsNothingAndLogsOnce) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter({});
    t.initialise(*adapter);
    // A second attempt after the one made during initialisation. The message must still be logged
    // once, and the show that follows must cope with having no ad.
    adapter->LoadInterstitial();
    adapter->ShowInterstitial();
    t.run(1);
    EXPECT_TRUE(t.requestedUnits(AdKind::Interstitial).empty());
    EXPECT_EQ(t.loggedCount("MobAdsNetwork has no InterstitialIds: no interstitial is loaded"), 1u);
    EXPECT_TRUE(adapter->initialized) << "the banner and the rewarded video go on without interstitials";
    EXPECT_EQ(t.requestedUnits(AdKind::Banner).size(), 1u);
    EXPECT_EQ(t.requestedUnits(AdKind::Rewarded).size(), 1u);
}

}  // namespace
}  // namespace wg
