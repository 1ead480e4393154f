/*
 * Checks how the simulation answers loads and what it records about them. Outcomes are set per ad
 * unit, and one shared table of units is run through all three ad kinds by way of the AdEventLog.
 * The other tests cover when an outcome takes effect, what a request carries and which repeated
 * loads are ignored. Time is passed to pump() as an absolute value, so a second load continues
 * from the last time used.
 */
#include <gtest/gtest.h>

#include "tests/adsdk/ad_event_log.h"

namespace wg::adsdk {
namespace {

using testing::AdEventLog;
using testing::gameRequest;
using testing::quickSettings;

struct OutcomeCase {
    const char* unitId;
    std::vector<std::string> expected;
    bool loaded;
};

// One table of units, each answered differently; every ad kind must honour it.
SimulationSettings settingsWithOutcomes() {
    // Units without an entry here fall back to the answer in quickSettings(), which for
    // "test-fill-1" is a fill.
    SimulationSettings settings = quickSettings();
    settings.outcomes["test-nofill-1"] = LoadOutcome::noFill();
    settings.outcomes["test-broken-1"] = LoadOutcome::failure("Network error", AdErrorCode::NetworkError);
    return settings;
}

// The empty identifier has no entry in the outcomes either, but is refused as an invalid request
// instead of being filled.
const OutcomeCase kOutcomes[] = {
    {"test-fill-1", {"loaded"}, true},
    {"test-nofill-1", {"failed to load: No fill."}, false},
    {"test-broken-1", {"failed to load: Network error"}, false},
    {"", {"failed to load: Invalid request: the ad unit identifier is empty"}, false},
};

// Works for ad kinds built from an SDK and a unit alone. Banners also need a size and a position,
// so they have a test of their own.
template <class Ad>
void expectOutcomes() {
    for (const OutcomeCase& c : kOutcomes) {
        // A new SDK for each unit keeps the clock, the requests and the events of one case out of
        // the next.
        Sdk sdk(settingsWithOutcomes());
        Ad ad(sdk, c.unitId);
        AdEventLog log;
        log.attach(ad);
        ad.load(gameRequest());
        // The first pump is at the time of the load, the second a second later, by which time the
        // answer has arrived.
        sdk.pump(0);
        sdk.pump(1.0);
        EXPECT_EQ(log.lines, c.expected) << "unit '" << c.unitId << "'";
        EXPECT_EQ(ad.isLoaded(), c.loaded) << "unit '" << c.unitId << "'";
    }
}

TEST(AdSdkLoadOutcome, InterstitialFollowsTheUnitTable) {
    expectOutcomes<InterstitialAd>();
}

TEST(AdSdkLoadOutcome, RewardedFollowsTheUnitTable) {
    expectOutcomes<RewardedAd>();
}

TEST(AdSdkLoadOutcome, BannerFollowsTheUnitTableAndAppearsOnlyWhenFilled) {
    for (const OutcomeCase& c : kOutcomes) {
        Sdk sdk(settingsWithOutcomes());
        BannerView banner(sdk, c.unitId, AdSize::smartBanner(), AdPosition::Top);
        AdEventLog log;
        log.attach(banner);
        banner.load(gameRequest());
        sdk.pump(0);
        sdk.pump(1.0);
        EXPECT_EQ(log.lines, c.expected) << "unit '" << c.unitId << "'";
        // The simulation lists the banner even when its load fails; only visible() tells whether
        // it appeared. ASSERT guards the index below.
        ASSERT_EQ(sdk.simulation().banners().size(), 1u);
        EXPECT_EQ(sdk.simulation().banners()[0].visible(), c.loaded) << "unit '" << c.unitId << "'";
    }
}

TEST(AdSdkLoadOutcome, AnOutcomeChangedLaterAppliesToTheNextLoad) {
    Sdk sdk(quickSettings());
    InterstitialAd ad(sdk, "test-interstitial-1");
    AdEventLog log;
    log.attach(ad);
    sdk.simulation().setOutcome("test-interstitial-1", LoadOutcome::noFill());
    ad.load(gameRequest());
    sdk.simulation().setOutcome("test-interstitial-1", LoadOutcome::fill());  // too late for that load
    sdk.pump(0);
    sdk.pump(1);
    // Made at time 1, so its pumps run from 1 to 2. This load sees the fill set above, while the
    // first one kept its no-fill.
    ad.load(gameRequest());
    sdk.pump(1);
    sdk.pump(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"failed to load: No fill.", "loaded"}));
}

TEST(AdSdkRequests, RecordsUnitKindKeywordsAndExtrasOfEveryLoad) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::smartBanner(), AdPosition::Top);
    InterstitialAd interstitial(sdk, "test-interstitial-1");
    RewardedAd rewarded(sdk, "test-rewarded-1");

    banner.load(AdRequest::Builder().addKeyword("game").addExtra("npa", "1").build());
    // A repeated keyword is kept once, at its first place: game, action, game becomes game,
    // action.
    interstitial.load(
        AdRequest::Builder().addKeyword("game").addKeyword("action").addKeyword("game").build());
    // For a repeated extra the last value wins, so "npa" ends as 1.
    rewarded.load(AdRequest::Builder().addExtra("npa", "0").addExtra("npa", "1").build());

    // Requests are recorded by load() itself, in the order of the calls, so no pump is needed
    // before reading them.
    const auto& requests = sdk.simulation().requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, AdKind::Banner);
    EXPECT_EQ(requests[0].unitId, "test-banner-1");
    EXPECT_EQ(requests[0].keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(requests[0].extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_EQ(requests[1].kind, AdKind::Interstitial);
    EXPECT_EQ(requests[1].keywords, (std::vector<std::string>{"game", "action"}));
    EXPECT_TRUE(requests[1].extras.empty());
    EXPECT_EQ(requests[2].kind, AdKind::Rewarded);
    EXPECT_EQ(requests[2].unitId, "test-rewarded-1");
    EXPECT_TRUE(requests[2].keywords.empty());
    EXPECT_EQ(requests[2].extras, (std::map<std::string, std::string>{{"npa", "1"}}));
}

TEST(AdSdkRequests, ALoadThatIsIgnoredSendsNoRequest) {
    Sdk sdk(quickSettings());
    InterstitialAd ad(sdk, "test-interstitial-1");
    AdEventLog log;
    log.attach(ad);
    ad.load(gameRequest());
    ad.load(gameRequest());  // still loading
    sdk.pump(0);
    sdk.pump(1);
    ad.load(gameRequest());  // already loaded
    sdk.pump(2);
    // Two more pumps give a wrongly accepted third load the time to add a second "loaded" line.
    sdk.pump(3);

    EXPECT_EQ(sdk.simulation().requests().size(), 1u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.isLoaded());
    std::vector<std::string> reasons;
    // Ignored loads leave no request but do stay in the call record, each with its reason, in call
    // order.
    for (const CallRecord& call : sdk.simulation().calls()) {
        if (call.call == CallKind::Load && call.ignored) reasons.push_back(call.reason);
    }
    EXPECT_EQ(reasons, (std::vector<std::string>{"already loading", "already loaded"}));
}

// Where a loaded interstitial ignores another load, a loaded banner accepts it: two requests and
// two "loaded" events.
TEST(AdSdkRequests, ABannerReloadsWhenLoadedAgain) {
    Sdk sdk(quickSettings());
    BannerView banner(sdk, "test-banner-1", AdSize::banner(), AdPosition::Bottom);
    AdEventLog log;
    log.attach(banner);
    banner.load(gameRequest());
    sdk.pump(0);
    sdk.pump(1);
    banner.load(gameRequest());
    sdk.pump(1);
    sdk.pump(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "loaded"}));
    EXPECT_EQ(sdk.simulation().requests().size(), 2u);
}

}  // namespace
}  // namespace wg::adsdk
