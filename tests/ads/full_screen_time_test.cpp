// Game time behind a full-screen ad: while an interstitial or a rewarded video covers the game,
// game time, its waits and the physics steps stand still; real time and real-time waits go on.
#include <gtest/gtest.h>

#include "engine/core/script_component.h"
#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adtest::AdTestWorld;

// Counts the game-time and real-time seconds that its two waits see go by.
struct Waiter : ScriptComponent {
    int gameTicks = 0;
    int realTicks = 0;
    void onFirstTick() override {
        startRoutine(everyGameSecond());
        startRoutine(everyRealSecond());
    }
    TimedRoutine everyGameSecond() {
        for (;;) {
            co_await seconds(1);
            ++gameTicks;
        }
    }
    TimedRoutine everyRealSecond() {
        for (;;) {
            co_await realSeconds(1);
            ++realTicks;
        }
    }
};

struct Cover {
    const char* name;
    void (*show)(MobAdsNetwork&);
};

class FullScreenCover : public ::testing::TestWithParam<Cover> {};

TEST_P(FullScreenCover, HoldsGameTimeUntilTheAdCloses) {
    AdTestWorld t;  // a shown ad stays open three seconds
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    auto* waiter = t.world.createObject("Waiter")->add<Waiter>();
    t.run(0.05);
    const double before = t.world.time().time();
    GetParam().show(*adapter);
    ASSERT_TRUE(t.sim().fullScreen().has_value());
    t.run(2.5);
    EXPECT_NEAR(t.world.time().time(), before, 1.0 / 60 + 1e-9);
    EXPECT_EQ(waiter->gameTicks, 0);
    EXPECT_EQ(waiter->realTicks, 2);
    t.run(1.0);  // closed at three seconds
    EXPECT_FALSE(t.sim().fullScreen().has_value());
    EXPECT_FALSE(t.world.time().covered());
    t.run(1.2);
    EXPECT_EQ(waiter->gameTicks, 1);
    EXPECT_GT(t.world.time().time(), before + 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, FullScreenCover,
    ::testing::Values(Cover{"Interstitial", [](MobAdsNetwork& a) { a.ShowInterstitial(); }},
                      Cover{"Rewarded", [](MobAdsNetwork& a) { a.ShowRewardedVideo(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullScreenCover, ABannerDoesNotHoldTheClock) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    adapter->showBanner();
    const double before = t.world.time().time();
    t.run(1.0);
    EXPECT_NEAR(t.world.time().time(), before + 1.0, 0.02);
}

}  // namespace
}  // namespace wg
