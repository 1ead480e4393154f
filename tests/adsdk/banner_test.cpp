/*
 * Checks the banner from two sides: the simulation's view of what is on screen, and the record it
 * keeps of the calls made. A banner exists in the simulation from its constructor until destroy(),
 * and becomes visible once it has loaded, unless it was hidden. Show and hide act at once, while
 * loading and tap events need the Sdk to be pumped. Pump times are absolute seconds, so pump(0)
 * followed by pump(1) completes a one-second load.
 */
#include <gtest/gtest.h>

#include "tests/adsdk/ad_event_log.h"

namespace wg::adsdk {
namespace {

using testing::AdEventLog;
using testing::gameRequest;
using testing::quickSettings;

// Uses EXPECT because the fatal ASSERT macros need a function returning void. If no banner exists,
// a default state is returned so that front() is not called on an empty list.
BannerState onlyBanner(Sdk& sdk) {
    auto banners = sdk.simulation().banners();
    EXPECT_EQ(banners.size(), 1u);
    return banners.empty() ? BannerState{} : banners.front();
}

TEST(AdSdkBanner, AppearsWhenLoadedAndFollowsShowAndHide) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::smartBanner(), AdPosition::Top);
    BannerState state = onlyBanner(sdk);
    EXPECT_EQ(state.unitId, "test-banner-1");
    EXPECT_EQ(state.position, AdPosition::Top);
    EXPECT_EQ(state.size, AdSize::smartBanner());
    EXPECT_FALSE(state.visible()) << "visible before it loaded";

    banner.load(gameRequest());
    // The clock starts at the first pump, so the load asked for above counts from 0 and is due at
    // 1.
    sdk.pump(0);
    sdk.pump(1);
    // No show() was needed: a banner that was not hidden appears as soon as it has loaded.
    EXPECT_TRUE(onlyBanner(sdk).visible());
    banner.hide();
    EXPECT_FALSE(onlyBanner(sdk).visible());
    banner.show();
    EXPECT_TRUE(onlyBanner(sdk).visible());
}

// The hide is remembered although there is nothing to hide yet. Loading then sets the loaded state
// without undoing it, so the two flags have to be checked separately.
TEST(AdSdkBanner, HiddenBeforeItLoadsStaysHidden) {
    SimulationSettings settings = quickSettings();
    Sdk sdk(settings);
    BannerView banner(sdk, "test-banner-1", AdSize::banner(), AdPosition::Bottom);
    banner.hide();
    banner.load(gameRequest());
    sdk.pump(0);
    sdk.pump(1);
    EXPECT_TRUE(onlyBanner(sdk).loaded);
    EXPECT_FALSE(onlyBanner(sdk).visible());
}

TEST(AdSdkBanner, TappingTheVisibleBannerOpensLeavesAndCloses) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::banner(), AdPosition::Bottom);
    banner.load(gameRequest());
    sdk.pump(0);
    sdk.pump(1);
    AdEventLog log;
    // Attached after the load, so the expected lines hold just what the taps cause.
    log.attach(banner);
    banner.hide();
    sdk.simulation().clickBanner();  // a hidden banner cannot be tapped
    // Pumps past the first tap to show that nothing was queued for it, rather than merely delayed.
    sdk.pump(1.1);
    EXPECT_TRUE(log.lines.empty());
    banner.show();
    sdk.simulation().clickBanner();
    sdk.pump(1.2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"opening", "left application", "closed"}));
}

TEST(AdSdkBanner, CallsAfterDestroyAreRecordedAndIgnored) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::smartBanner(), AdPosition::Top);
    // The first destroy takes effect and is not marked as ignored. The four calls after it are
    // each recorded with the reason "destroyed" and change nothing; the late load does not even
    // create a request.
    banner.destroy();
    EXPECT_TRUE(sdk.simulation().banners().empty());
    banner.show();
    banner.hide();
    banner.load(gameRequest());
    banner.destroy();
    EXPECT_TRUE(sdk.simulation().banners().empty());
    EXPECT_TRUE(sdk.simulation().requests().empty());

    std::vector<CallKind> ignored;
    for (const CallRecord& call : sdk.simulation().calls()) {
        if (call.ignored) {
            EXPECT_EQ(call.reason, "destroyed");
            ignored.push_back(call.call);
        }
    }
    EXPECT_EQ(ignored,
              (std::vector<CallKind>{CallKind::Show, CallKind::Hide, CallKind::Load, CallKind::Destroy}));
}

// There is no pump here: calls are recorded when they are made, not when their events arrive. The
// constructor itself accounts for the Create entry.
TEST(AdSdkBanner, RecordsEveryCallInOrder) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::smartBanner(), AdPosition::Top);
    banner.load(gameRequest());
    banner.show();
    banner.hide();
    banner.destroy();
    std::vector<CallKind> calls;
    for (const CallRecord& call : sdk.simulation().calls()) {
        EXPECT_EQ(call.ad, AdKind::Banner);
        EXPECT_EQ(call.subject, "test-banner-1");
        calls.push_back(call.call);
    }
    EXPECT_EQ(calls, (std::vector<CallKind>{CallKind::Create, CallKind::Load, CallKind::Show, CallKind::Hide,
                                            CallKind::Destroy}));
}

}  // namespace
}  // namespace wg::adsdk
