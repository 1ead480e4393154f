/*
 * Pins down when and in what order the SDK delivers events. A call on an ad or on the Sdk just
 * queues its event; a later pump delivers it once its latency has passed, which keeps callers from
 * being re-entered by their own handlers. The parameterised test applies that rule to one causing
 * call after another, with latencies set to zero so that nothing else can delay the event. The
 * remaining tests cover handlers that cause events or pump, latency and ordering, initialisation,
 * the consent record, and the checking of settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tests/adsdk/ad_event_log.h"

namespace wg::adsdk {
namespace {

using testing::AdEventLog;
using testing::gameRequest;
using testing::quickSettings;

// Each case makes one call that causes an event, and reports whether any event arrived by then.
struct CausingCall {
    const char* name;
    // The third argument collects owners of the ads a case creates, so they outlive the call and
    // can still deliver at the next pump. A case that creates no ad leaves it alone.
    std::function<void(Sdk&, AdEventLog&, std::vector<std::shared_ptr<void>>&)> call;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CausingCall& c, std::ostream* out) {
    *out << c.name;
}

class EventsNeverInsideTheCall : public ::testing::TestWithParam<CausingCall> {};

TEST_P(EventsNeverInsideTheCall, ArriveOnlyAtALaterPump) {
    SimulationSettings settings = quickSettings();
    // With no latency the event is due at the moment of the call, so the rule under test is all
    // that holds it back.
    settings.loadLatency = 0;
    settings.initializationLatency = 0;
    settings.fullScreenDuration = 0;
    Sdk sdk(settings);
    AdEventLog log;
    std::vector<std::shared_ptr<void>> keep;
    // Starts the clock before the causing call, so the call is made in a running SDK.
    sdk.pump(0);

    GetParam().call(sdk, log, keep);
    EXPECT_TRUE(log.lines.empty()) << GetParam().name << " delivered inside the call";
    // Time does not advance between the two pumps: what the event needs is another pump, not a
    // later time.
    sdk.pump(0);
    EXPECT_FALSE(log.lines.empty()) << GetParam().name << " never delivered";
}

// Attaches the log before the case makes its call, so load events are recorded. Storing the
// pointer as shared_ptr<void> still destroys it as an Ad, because the deleter is kept from its
// creation.
template <class Ad, class... Args>
std::shared_ptr<Ad> make(Sdk& sdk, AdEventLog& log, std::vector<std::shared_ptr<void>>& keep, Args... args) {
    auto ad = std::make_shared<Ad>(sdk, args...);
    log.attach(*ad);
    keep.push_back(ad);
    return ad;
}

// Loads a full-screen ad to the loaded state without logging, then attaches the log.
template <class Ad>
std::shared_ptr<Ad> loaded(Sdk& sdk, AdEventLog& log, std::vector<std::shared_ptr<void>>& keep,
                           const char* unit) {
    auto ad = std::make_shared<Ad>(sdk, unit);
    ad->load(gameRequest());
    // Completes the load just because the settings have zero latency. Attaching the log afterwards
    // keeps the loaded line out, so a line seen later must come from the show.
    sdk.pump(0);
    log.attach(*ad);
    keep.push_back(ad);
    return ad;
}

INSTANTIATE_TEST_SUITE_P(
    AdSdk, EventsNeverInsideTheCall,
    ::testing::Values(
        CausingCall{"initialize",
                    [](Sdk& sdk, AdEventLog& log, auto&) {
                        // No ad is involved, so the completion callback writes to the log itself.
                        sdk.mobileAds().initialize(
                            [&log](const InitializationStatus&) { log.lines.push_back("init"); });
                    }},
        CausingCall{"banner load",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        make<BannerView>(sdk, log, keep, "test-banner-1", AdSize::smartBanner(),
                                         AdPosition::Top)
                            ->load(gameRequest());
                    }},
        CausingCall{"interstitial load",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        make<InterstitialAd>(sdk, log, keep, "test-interstitial-1")->load(gameRequest());
                    }},
        CausingCall{"rewarded load",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        make<RewardedAd>(sdk, log, keep, "test-rewarded-1")->load(gameRequest());
                    }},
        CausingCall{"interstitial show",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        loaded<InterstitialAd>(sdk, log, keep, "test-interstitial-1")->show();
                    }},
        CausingCall{"rewarded show of an unloaded ad",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        // A rewarded ad that is not loaded answers a show with a failed-to-show
                        // event, and that refusal has to wait for a pump too.
                        make<RewardedAd>(sdk, log, keep, "test-rewarded-1")->show();
                    }},
        CausingCall{"close button",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        SimulationSettings stays = sdk.simulation().settings();
                        // Without a duration the ad stays open until told to close. With the zero
                        // duration it would close by itself, and the closed event could not be
                        // credited to the button.
                        stays.fullScreenDuration.reset();
                        sdk.simulation().configure(stays);
                        loaded<RewardedAd>(sdk, log, keep, "test-rewarded-1")->show();
                        sdk.pump(0);
                        // The pump above delivered the opening line. Clearing it leaves the close
                        // as the one event the test can find.
                        log.lines.clear();
                        sdk.simulation().closeFullScreen();
                    }},
        CausingCall{"banner tap",
                    [](Sdk& sdk, AdEventLog& log, auto& keep) {
                        // Built by hand because loaded() passes just a unit identifier, while a
                        // banner also needs a size and a position. The log is again attached after
                        // the load.
                        auto banner = std::make_shared<BannerView>(sdk, "test-banner-1", AdSize::banner(),
                                                                   AdPosition::Bottom);
                        banner->load(gameRequest());
                        sdk.pump(0);
                        log.attach(*banner);
                        keep.push_back(banner);
                        sdk.simulation().clickBanner();
                    }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in test names, so "banner tap" becomes "banner_tap".
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

TEST(AdSdkEvents, AnEventCausedByAHandlerWaitsForTheNextPump) {
    SimulationSettings settings = quickSettings();
    settings.loadLatency = 0;
    Sdk sdk(settings);
    InterstitialAd first(sdk, "test-interstitial-1");
    InterstitialAd second(sdk, "test-interstitial-2");
    AdEventLog log;
    log.attach(second);
    first.events.onAdLoaded = [&] { second.load(gameRequest()); };

    first.load(gameRequest());
    // Delivers the first ad's event, whose handler loads the second. That load has no latency and
    // is due at once, but the pump in progress must not pick it up; the next pump, at the same
    // time, does.
    sdk.pump(1.0);
    EXPECT_TRUE(log.lines.empty());
    sdk.pump(1.0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});
}

TEST(AdSdkEvents, PumpingFromInsideAHandlerDeliversNothing) {
    SimulationSettings settings = quickSettings();
    settings.loadLatency = 0;
    Sdk sdk(settings);
    InterstitialAd first(sdk, "test-interstitial-1");
    InterstitialAd second(sdk, "test-interstitial-2");
    AdEventLog log;
    log.attach(second);
    first.events.onAdLoaded = [&] {
        second.load(gameRequest());
        // The second ad's event is already due and 5.0 is later than the outer pump's time, yet
        // this nested pump must deliver nothing. Otherwise handlers could run inside other
        // handlers.
        sdk.pump(5.0);
    };
    first.load(gameRequest());
    sdk.pump(1.0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(AdSdkEvents, LoadLatencyCountsRealTimeFromTheFrameOfTheCall) {
    // Both rounds expect delivery at 11.0. With an earlier pump the load counts from the 10.0
    // already reached; without one it counts from the first pump, also 10.0. Counting from zero
    // instead would deliver the load immediately at 10.0.
    for (bool pumpedBefore : {true, false}) {
        Sdk sdk(quickSettings());  // loads take 1 s
        InterstitialAd ad(sdk, "test-interstitial-1");
        AdEventLog log;
        log.attach(ad);
        if (pumpedBefore) sdk.pump(10.0);
        ad.load(gameRequest());  // before the first pump the clock starts at that pump

        // The last step, 10.99, is just short of the one-second latency, so rounding or an early
        // comparison would show.
        for (double t : {10.0, 10.5, 10.99}) {
            sdk.pump(t);
            EXPECT_TRUE(log.lines.empty()) << "delivered early at " << t;
            EXPECT_FALSE(ad.isLoaded());
        }
        sdk.pump(11.0);
        EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"}) << "pumped before " << pumpedBefore;
        EXPECT_TRUE(ad.isLoaded());
    }
}

TEST(AdSdkEvents, EventsOfOneFrameArriveInCallOrder) {
    SimulationSettings settings = quickSettings();
    settings.loadLatency = 0;
    Sdk sdk(settings);
    std::vector<std::string> order;
    InterstitialAd a(sdk, "test-interstitial-1");
    RewardedAd b(sdk, "test-rewarded-1");
    BannerView c(sdk, "test-banner-1", AdSize::banner(), AdPosition::Top);
    a.events.onAdLoaded = [&] { order.push_back("interstitial"); };
    b.events.onAdLoaded = [&] { order.push_back("rewarded"); };
    c.events.onAdLoaded = [&] { order.push_back("banner"); };
    // The load order differs from the order in which the ads were created, so the expected list
    // can match just one of the two. All three events are due in the same pump.
    b.load(gameRequest());
    c.load(gameRequest());
    a.load(gameRequest());
    sdk.pump(0);
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded", "banner", "interstitial"}));
}

// Requests made while initialisation is pending share its latency: both are answered at 0.5,
// giving 2 completions. A request after that does not wait another half second and is answered at
// the next pump, 0.51, as the third.
TEST(AdSdkInitialization, CompletesAfterItsLatencyAndAnswersEveryCall) {
    Sdk sdk(quickSettings());  // initialisation takes 0.5 s
    int completions = 0;
    InitializationStatus status;
    auto count = [&](const InitializationStatus& s) {
        ++completions;
        status = s;
    };
    sdk.mobileAds().initialize(count);
    sdk.mobileAds().initialize(count);  // a second request while the first is pending
    sdk.pump(0);
    sdk.pump(0.4);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk.simulation().initialized());
    sdk.pump(0.5);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(sdk.simulation().initialized());
    EXPECT_FALSE(status.adapters.empty());
    EXPECT_TRUE(status.adapters.begin()->second.ready);

    sdk.mobileAds().initialize(count);  // once initialised the answer comes at the next pump
    // Even with the answer already known, the callback does not run inside the call.
    EXPECT_EQ(completions, 2);
    sdk.pump(0.51);
    EXPECT_EQ(completions, 3);
}

TEST(AdSdkInitialization, RecordsConsentAndThePauseOption) {
    Sdk sdk;
    sdk.mobileAds().mediatedNetwork("test-network").setHasUserConsent(false);
    // The later value wins for the consent query, while the call record keeps both, false and then
    // true. A network that was not set gives no value rather than false, so "not asked" and
    // "refused" stay apart.
    sdk.mobileAds().mediatedNetwork("test-network").setHasUserConsent(true);
    sdk.mobileAds().setIosAppPauseOnBackground(true);
    EXPECT_EQ(sdk.simulation().hasUserConsent("test-network"), true);
    EXPECT_EQ(sdk.simulation().hasUserConsent("other-network"), std::nullopt);
    EXPECT_TRUE(sdk.simulation().iosAppPauseOnBackground());

    // Nothing was pumped: these settings take effect and are recorded at once.
    const auto& calls = sdk.simulation().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, CallKind::SetConsent);
    EXPECT_EQ(calls[0].subject, "test-network");
    EXPECT_FALSE(calls[0].value);
    EXPECT_TRUE(calls[1].value);
    EXPECT_EQ(calls[2].call, CallKind::SetIosAppPauseOnBackground);
    EXPECT_TRUE(calls[2].value);
}

TEST(AdSdkSettings, RejectsBadValuesNamingTheField) {
    // Each case spoils one entry of otherwise good settings and names the text the error must
    // contain. For the bad outcome of a unit, that text is the unit's identifier.
    struct Case {
        std::function<void(SimulationSettings&)> spoil;
        const char* field;
    };
    // NaN has a case of its own because it compares false with everything, so a plain check for
    // values below zero would let it through.
    const Case cases[] = {
        {[](SimulationSettings& s) { s.loadLatency = -1; }, "loadLatency"},
        {[](SimulationSettings& s) { s.initializationLatency = std::nan(""); }, "initializationLatency"},
        {[](SimulationSettings& s) { s.fullScreenDuration = -0.5; }, "fullScreenDuration"},
        {[](SimulationSettings& s) {
             s.outcomes["test-banner-1"] = {false, {}};
         },
         "test-banner-1"},
        {[](SimulationSettings& s) { s.outcomes[""] = LoadOutcome::fill(); }, "outcomes"},
    };
    for (const Case& c : cases) {
        SimulationSettings settings = quickSettings();
        c.spoil(settings);
        // The constructor and configure() both have to reject the settings. Here the message is
        // also searched for the field, so whoever reads the error can find the bad value.
        try {
            Sdk sdk(settings);
            ADD_FAILURE() << "accepted bad " << c.field;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        Sdk sdk(quickSettings());
        EXPECT_THROW(sdk.simulation().configure(settings), std::invalid_argument) << c.field;
        // configure() must check before it stores: in the first case a copy made too early would
        // leave -1 here instead of 1.0.
        EXPECT_EQ(sdk.simulation().settings().loadLatency, 1.0) << "bad settings replaced the good ones";
    }
}

}  // namespace
}  // namespace wg::adsdk
