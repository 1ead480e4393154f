// The adapter's banner: shown and hidden on request, logged, never reloaded after a failure.
#include <gtest/gtest.h>

#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::AdKind;
using adtest::AdTestWorld;

TEST(AdapterBanner, ShowAndHideActOnTheCurrentBanner) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    adapter->showBanner();  // no banner yet: nothing happens
    adapter->HideBanner();
    t.initialise(*adapter);
    // Stops here if there is no banner, since the checks below index the list.
    ASSERT_EQ(t.sim().banners().size(), 1u);
    adapter->HideBanner();
    EXPECT_FALSE(t.sim().banners()[0].visible());
    adapter->showBanner();
    EXPECT_TRUE(t.sim().banners()[0].visible());
}

TEST(AdapterBanner, LogsEveryEvent) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    // The click brings the opened, left-application and closed events within the next half second;
    // the loaded line was already logged during initialise.
    t.sim().clickBanner();
    t.run(0.5);
    for (const char* line : {"HandleAdLoaded event received", "HandleAdOpened event received",
                             "HandleAdLeftApplication event received", "HandleAdClosed event received"})
        EXPECT_TRUE(t.logged(line)) << line;
}

TEST(AdapterBanner, AFailureIsLoggedAndNotRetried) {
    auto settings = adtest::quickSettings();
    // Outcomes are keyed by unit identifier, so this must match the BannerID that addAdapter sets,
    // and it has to be in place before the world is built from the settings.
    settings.outcomes["test-banner-1"] = adsdk::LoadOutcome::failure("Network error.");
    AdTestWorld t(settings);
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    // Three load latencies go by, long enough for a retry to appear among the requests.
    t.run(3);
    EXPECT_TRUE(t.logged("HandleFailedToReceiveAd event received with message: Network error."));
    EXPECT_EQ(t.requestedUnits(AdKind::Banner).size(), 1u);
}

}  // namespace
}  // namespace wg
