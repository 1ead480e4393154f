/*
 * Drives interstitial and rewarded ads through loading, showing and closing against the SDK's
 * simulation, on a clock that moves only when a test moves it. Each test builds a fresh Timeline
 * per case, brings an ad to some state, attaches an AdEventLog and compares the logged lines with
 * the expected ones. What the simulation holds, such as the open ad or the loaded flag, is checked
 * straight after a call, while events are read only after a later pump. The log is attached once
 * the ad is prepared, so the expected lines begin with the show and contain no "loaded".
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/adsdk/ad_event_log.h"

namespace wg::adsdk {
namespace {

using testing::AdEventLog;
using testing::gameRequest;
using testing::quickSettings;

// An SDK whose clock the test advances; every step pumps once.
struct Timeline {
    Sdk sdk;
    double now = 0;

    // Pumps once at time 0, so the SDK has seen the clock before a test loads or shows anything.
    explicit Timeline(SimulationSettings settings = quickSettings()) : sdk(std::move(settings)) {
        sdk.pump(now);
    }
    // The SDK is given the total time, not the step. advance(0) is therefore a further pump at the
    // same instant, which delivers waiting events without ageing an open ad.
    void advance(double seconds) {
        now += seconds;
        sdk.pump(now);
    }
    // Takes the wait from the simulation's own settings, so a single step is enough whatever
    // latency they hold. ASSERT_TRUE leaves only this helper when it fails; the calling test
    // carries on.
    template <class Ad>
    void loadNow(Ad& ad) {
        ad.load(gameRequest());
        advance(sdk.simulation().settings().loadLatency);
        ASSERT_TRUE(ad.isLoaded());
    }
};

TEST(AdSdkInterstitial, ShowIsConsumedAndClosesByItselfAfterItsDuration) {
    Timeline t;  // full-screen ads stay 3 s
    InterstitialAd ad(t.sdk, "test-interstitial-1");
    t.loadNow(ad);
    AdEventLog log;
    log.attach(ad);

    ad.show();
    EXPECT_FALSE(ad.isLoaded()) << "a shown ad is consumed";
    // The screen is taken inside show(), before a pump. ASSERT, because the next lines dereference
    // the optional.
    ASSERT_TRUE(t.sdk.simulation().fullScreen());
    EXPECT_EQ(t.sdk.simulation().fullScreen()->kind, AdKind::Interstitial);
    EXPECT_EQ(t.sdk.simulation().fullScreen()->unitId, "test-interstitial-1");
    // The steps after the show add up to the 3 s duration: 0.1 s reports the opening, 2.9 s is
    // still open, 3.0 s closes it.
    t.advance(0.1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"opening"});
    t.advance(2.8);
    EXPECT_TRUE(t.sdk.simulation().fullScreen()) << "closed before its duration";
    t.advance(0.1);
    EXPECT_FALSE(t.sdk.simulation().fullScreen());
    // Pumps again at the same time, so that the closing has reached the log before it is read.
    t.advance(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"opening", "closed"}));

    ad.load(gameRequest());  // a closed interstitial may load again
    // One request comes from loadNow and one from the load above; an ignored load would leave the
    // count at 1.
    EXPECT_EQ(t.sdk.simulation().requests().size(), 2u);
}

TEST(AdSdkInterstitial, TappingItLeavesTheApplication) {
    Timeline t;
    InterstitialAd ad(t.sdk, "test-interstitial-1");
    t.loadNow(ad);
    AdEventLog log;
    log.attach(ad);
    ad.show();
    t.advance(0.1);
    t.sdk.simulation().clickFullScreen();
    t.advance(0.1);
    // Only 0.2 s of the ad's 3 s have passed, so no "closed" line is due: a tap does not end the
    // ad.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"opening", "left application"}));
}

struct UnshowableCase {
    const char* name;
    // Brings a new ad into the state under test; the loop then makes the show that must be
    // refused.
    std::function<void(Timeline&, InterstitialAd&)> prepare;
    const char* reason;
    bool stillOpen = false;  // the earlier show keeps the screen
};

TEST(AdSdkInterstitial, AShowThatCannotHappenDoesNothing) {
    const UnshowableCase cases[] = {
        {"never loaded", [](Timeline&, InterstitialAd&) {}, "not loaded"},
        {"still loading", [](Timeline&, InterstitialAd& ad) { ad.load(gameRequest()); }, "not loaded"},
        {"failed to load",
         [](Timeline& t, InterstitialAd& ad) {
             // Has to come before the load, because a load keeps the outcome that was set when it
             // was made.
             t.sdk.simulation().setOutcome("test-interstitial-1", LoadOutcome::noFill());
             ad.load(gameRequest());
             t.advance(1);
         },
         "not loaded"},
        {"already shown",
         [](Timeline& t, InterstitialAd& ad) {
             t.loadNow(ad);
             ad.show();
         },
         "already showing", true},
        {"destroyed",
         [](Timeline& t, InterstitialAd& ad) {
             t.loadNow(ad);
             ad.destroy();
         },
         "destroyed"},
    };
    for (const UnshowableCase& c : cases) {
        Timeline t;
        InterstitialAd ad(t.sdk, "test-interstitial-1");
        c.prepare(t, ad);
        // Delivers what prepare left waiting, such as a failed load or the opening of the first
        // show, before the log listens. The "still loading" case also relies on its load
        // outlasting both 0.1 s steps, or a "loaded" line would appear.
        t.advance(0.1);
        AdEventLog log;
        log.attach(ad);
        ad.show();
        t.advance(0.1);
        EXPECT_TRUE(log.lines.empty()) << c.name;
        EXPECT_EQ(t.sdk.simulation().fullScreen().has_value(), c.stillOpen) << c.name;
        // Refused calls are recorded too, with the ignored flag and a reason. Nothing is called on
        // the ad after show(), so the last record belongs to it.
        const CallRecord& last = t.sdk.simulation().calls().back();
        EXPECT_EQ(last.call, CallKind::Show) << c.name;
        EXPECT_TRUE(last.ignored) << c.name;
        EXPECT_EQ(last.reason, c.reason) << c.name;
    }
}

// There is no pump between the two shows, so the first must hold the screen from the moment of its
// call.
TEST(AdSdkInterstitial, OnlyOneFullScreenAdAtATime) {
    Timeline t;
    InterstitialAd first(t.sdk, "test-interstitial-1");
    InterstitialAd second(t.sdk, "test-interstitial-2");
    t.loadNow(first);
    t.loadNow(second);
    first.show();
    second.show();
    EXPECT_EQ(t.sdk.simulation().fullScreen()->unitId, "test-interstitial-1");
    EXPECT_TRUE(second.isLoaded()) << "a refused show must not consume the ad";
}

struct EndingCase {
    RewardedEnding ending;
    bool closedByPlayer;  // otherwise it closes by itself after its duration
    std::vector<std::string> expected;
};

TEST(AdSdkRewarded, PaysOnlyAVideoWatchedToTheEnd) {
    const EndingCase cases[] = {
        {RewardedEnding::WatchedToEnd, false, {"opening", "reward coins 5", "closed"}},
        {RewardedEnding::WatchedToEnd, true, {"opening", "reward coins 5", "closed"}},
        {RewardedEnding::ClosedEarly, false, {"opening", "closed"}},
        {RewardedEnding::ClosedEarly, true, {"opening", "closed"}},
    };
    for (const EndingCase& c : cases) {
        SimulationSettings settings = quickSettings();
        settings.rewardedEnding = c.ending;
        // Without a duration the ad stays open until closeFullScreen(), however far the clock
        // runs.
        if (c.closedByPlayer) settings.fullScreenDuration.reset();
        Timeline t(settings);
        RewardedAd ad(t.sdk, "test-rewarded-1");
        t.loadNow(ad);
        AdEventLog log;
        log.attach(ad);

        ad.show();
        EXPECT_FALSE(ad.isLoaded());
        t.advance(0.1);
        // Well past the 3 s duration, so an ad that closes by itself is gone by now, while one
        // waiting for the player must still be open.
        t.advance(10);
        if (c.closedByPlayer) {
            EXPECT_TRUE(t.sdk.simulation().fullScreen()) << "closed without the player";
            // No reward line yet, even for a video watched to the end: it is paid when the ad
            // closes.
            EXPECT_EQ(log.lines, std::vector<std::string>{"opening"});
            t.sdk.simulation().closeFullScreen();
            EXPECT_FALSE(t.sdk.simulation().fullScreen());
        }
        t.advance(0.1);
        t.advance(0.1);
        EXPECT_EQ(log.lines, c.expected) << "watched " << (c.ending == RewardedEnding::WatchedToEnd)
                                         << ", closed by player " << c.closedByPlayer;
    }
}

// Unlike an interstitial, a rewarded ad reports a refused show as an event. A destroyed ad is the
// exception and stays silent.
TEST(AdSdkRewarded, AShowThatCannotHappenFailsToShowInALaterPump) {
    struct Case {
        const char* name;
        std::function<void(Timeline&, RewardedAd&)> prepare;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"never loaded", [](Timeline&, RewardedAd&) {}, {"failed to show: The ad is not ready."}},
        {"still loading",
         [](Timeline&, RewardedAd& ad) { ad.load(gameRequest()); },
         {"failed to show: The ad is not ready."}},
        {"already shown",
         [](Timeline& t, RewardedAd& ad) {
             // The first showing still holds the screen when the second is tried, yet the error
             // names the ad's own state and not the busy screen.
             t.loadNow(ad);
             ad.show();
         },
         {"failed to show: The ad has already been shown."}},
        {"destroyed",
         [](Timeline& t, RewardedAd& ad) {
             t.loadNow(ad);
             ad.destroy();
         },
         {}},
    };
    for (const Case& c : cases) {
        Timeline t;
        RewardedAd ad(t.sdk, "test-rewarded-1");
        c.prepare(t, ad);
        t.advance(0.1);
        AdEventLog log;
        log.attach(ad);
        ad.show();
        // The failure must not be reported from inside show(); it arrives with the next pump.
        EXPECT_TRUE(log.lines.empty()) << c.name;
        t.advance(0.1);
        EXPECT_EQ(log.lines, c.expected) << c.name;
    }
}

TEST(AdSdkRewarded, FailsToShowWhileAnotherFullScreenAdIsOpen) {
    Timeline t;
    InterstitialAd interstitial(t.sdk, "test-interstitial-1");
    RewardedAd rewarded(t.sdk, "test-rewarded-1");
    t.loadNow(interstitial);
    t.loadNow(rewarded);
    interstitial.show();
    AdEventLog log;
    // Listens to the rewarded ad alone, so the interstitial's opening does not appear among the
    // lines.
    log.attach(rewarded);
    rewarded.show();
    t.advance(0.1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"failed to show: Another full-screen ad is showing."});
    EXPECT_TRUE(rewarded.isLoaded());
}

}  // namespace
}  // namespace wg::adsdk
