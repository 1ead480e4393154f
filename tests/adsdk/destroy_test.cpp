/*
 * Checks that ending an ad also ends its pending events, whether it is ended by destroy() or by
 * deleting the object. Helper templates bring an ad to a point where an event is waiting, end it,
 * then pump far beyond the time the event was due. Further tests cover a neighbouring ad that must
 * keep its events, a handler that deletes the ad it belongs to, and ads that live longer than
 * their Sdk.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/adsdk/ad_event_log.h"

namespace wg::adsdk {
namespace {

using testing::AdEventLog;
using testing::gameRequest;
using testing::quickSettings;

// Each case leaves an event of one ad pending, then ends the ad one way or another.
struct PendingCase {
    const char* name;
    std::function<void(Sdk&, AdEventLog&)> run;
};

// Ends the ad while its load is pending. After destroy() the object and its attached handlers stay
// alive until the function returns, so a silent log means the event was dropped, not that nobody
// was listening.
template <class Ad, class... Args>
void loadThenEnd(Sdk& sdk, AdEventLog& log, bool deleteObject, Args... args) {
    auto ad = std::make_unique<Ad>(sdk, args...);
    log.attach(*ad);
    ad->load(gameRequest());
    if (deleteObject) {
        ad.reset();
    } else {
        ad->destroy();
    }
    sdk.pump(0);
    // Far past the one-second load, so an event that survived would be delivered here.
    sdk.pump(5);
}

template <class Ad>
void showThenEnd(Sdk& sdk, AdEventLog& log, bool deleteObject, const char* unit) {
    auto ad = std::make_unique<Ad>(sdk, unit);
    ad->load(gameRequest());
    sdk.pump(0);
    sdk.pump(1);
    // Attached after the load has completed; otherwise its loaded line would break the expectation
    // of an empty log.
    log.attach(*ad);
    ad->show();  // opening and the automatic close are now pending
    if (deleteObject) {
        ad.reset();
    } else {
        ad->destroy();
    }
    // Checked before the next pump: the screen must be free as soon as the ad ends, not when some
    // later event is handled.
    EXPECT_FALSE(sdk.simulation().fullScreen()) << "a destroyed ad still covers the screen";
    // The first pump would deliver the opening, and the second lies beyond the automatic close
    // three seconds after the show.
    sdk.pump(1.1);
    sdk.pump(10);
}

TEST(AdSdkDestroy, DropsTheAdsPendingEvents) {
    const PendingCase cases[] = {
        {"banner load, destroy()",
         [](Sdk& s, AdEventLog& l) {
             loadThenEnd<BannerView>(s, l, false, "test-banner-1", AdSize::banner(), AdPosition::Top);
         }},
        {"banner load, deleted",
         [](Sdk& s, AdEventLog& l) {
             loadThenEnd<BannerView>(s, l, true, "test-banner-1", AdSize::banner(), AdPosition::Top);
         }},
        {"interstitial load, destroy()",
         [](Sdk& s, AdEventLog& l) { loadThenEnd<InterstitialAd>(s, l, false, "test-interstitial-1"); }},
        {"interstitial load, deleted",
         [](Sdk& s, AdEventLog& l) { loadThenEnd<InterstitialAd>(s, l, true, "test-interstitial-1"); }},
        {"rewarded load, deleted",
         [](Sdk& s, AdEventLog& l) { loadThenEnd<RewardedAd>(s, l, true, "test-rewarded-1"); }},
        {"interstitial shown, destroy()",
         [](Sdk& s, AdEventLog& l) { showThenEnd<InterstitialAd>(s, l, false, "test-interstitial-1"); }},
        {"rewarded shown, deleted",
         [](Sdk& s, AdEventLog& l) { showThenEnd<RewardedAd>(s, l, true, "test-rewarded-1"); }},
    };
    for (const PendingCase& c : cases) {
        Sdk sdk(quickSettings());
        AdEventLog log;
        c.run(sdk, log);
        EXPECT_TRUE(log.lines.empty()) << c.name;
        // An empty log alone could mean that events are still waiting; a pending count of 0 shows
        // they were removed.
        EXPECT_EQ(sdk.simulation().pendingEvents(), 0u) << c.name;
    }
}

TEST(AdSdkDestroy, OtherAdsKeepTheirEvents) {
    Sdk sdk(quickSettings());
    InterstitialAd kept(sdk, "test-interstitial-1");
    auto dropped = std::make_unique<InterstitialAd>(sdk, "test-interstitial-2");
    AdEventLog log;
    log.attach(kept);
    kept.load(gameRequest());
    dropped->load(gameRequest());
    // Both loads were due at the same moment, so removing one ad's events must pick them by ad and
    // not by time.
    dropped.reset();
    sdk.pump(0);
    sdk.pump(1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
}

// The game replaces an interstitial from inside its own closed handler.
TEST(AdSdkDestroy, AHandlerMayDestroyItsOwnAd) {
    Sdk sdk(quickSettings());
    auto current = std::make_unique<InterstitialAd>(sdk, "test-interstitial-1");
    current->load(gameRequest());
    sdk.pump(0);
    sdk.pump(1);
    int replaced = 0;
    // Captured by value, so the copy lives inside the handler itself. That makes it a probe for
    // whether the handler still exists after its ad is gone.
    std::string capturedUnit = "test-interstitial-2";
    current->events.onAdClosed = [&, capturedUnit] {
        current->destroy();
        // The new ad is built first, then the assignment deletes the old one together with the
        // events record that holds this running handler. The SDK must therefore keep the callable
        // alive until it returns, or the captures used below would be gone.
        current = std::make_unique<InterstitialAd>(sdk, capturedUnit);
        current->load(gameRequest());
        ++replaced;
        EXPECT_EQ(capturedUnit, "test-interstitial-2") << "the running handler lost its captures";
    };
    current->show();
    sdk.pump(1.1);
    sdk.pump(4.1);  // closes by itself
    // Pumps the same time again: the close happened during the previous pump, and an event caused
    // during a pump waits for the next one.
    sdk.pump(4.1);  // delivers the closed event
    EXPECT_EQ(replaced, 1);
    // The replacement was loaded from the handler at 4.1, so its one-second load is due at 5.1.
    sdk.pump(5.1);
    EXPECT_TRUE(current->isLoaded());
    EXPECT_EQ(current->unitId(), "test-interstitial-2");
}

TEST(AdSdkDestroy, AdsOutlivingTheSdkStaySafe) {
    auto sdk = std::make_unique<Sdk>(quickSettings());
    BannerView banner(*sdk, "test-banner-1", AdSize::banner(), AdPosition::Top);
    InterstitialAd interstitial(*sdk, "test-interstitial-1");
    RewardedAd rewarded(*sdk, "test-rewarded-1");
    interstitial.load(gameRequest());
    // The Sdk goes away with a load still pending. From here on each ad must notice that and do
    // nothing, including in its destructor at the end of the test.
    sdk.reset();
    banner.load(gameRequest());
    banner.show();
    interstitial.show();
    rewarded.load(gameRequest());
    rewarded.show();
    EXPECT_FALSE(interstitial.isLoaded());
    EXPECT_FALSE(rewarded.isLoaded());
}

}  // namespace
}  // namespace wg::adsdk
