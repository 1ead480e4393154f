// The ad test panel: its buttons reach the adapter and it counts rewarded outcomes on its labels.
#include "ads/ads_calling_script.h"

#include <gtest/gtest.h>

#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adtest::AdTestWorld;

struct Panel {
    AdsCallingScript* script;
    TextLabel* successLabel;
    TextLabel* failLabel;
};

Panel addPanel(AdTestWorld& t) {
    auto* obj = t.world.createObject("AdTestPanel");
    Panel p{obj->add<AdsCallingScript>(), t.world.createObject("Success", obj)->add<TextLabel>(),
            t.world.createObject("Fails", obj)->add<TextLabel>()};
    p.script->successCount = p.successLabel;
    p.script->failCOunt = p.failLabel;
    return p;
}

TEST(AdTestPanel, CountsRewardedOutcomesAndInitialiseOnlyBlanksTheLabels) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    Panel p = addPanel(t);
    p.script->success = 4;

    p.script->ShowRewardedAd();  // nothing loaded yet
    EXPECT_EQ(p.script->fails, 1);
    EXPECT_EQ(p.failLabel->text, "1");

    p.script->InitializeAds();
    EXPECT_EQ(p.successLabel->text, "0");
    EXPECT_EQ(p.failLabel->text, "0");
    EXPECT_EQ(p.script->fails, 1) << "the counters are not reset";
    t.run(1.6);
    ASSERT_TRUE(adapter->initialized);

    p.script->ShowRewardedAd();  // outside the play scene: registers the callbacks only
    adapter->ShowRewardedVideo();
    t.run(3.2);
    EXPECT_EQ(p.script->success, 5);
    EXPECT_EQ(p.successLabel->text, "5");
}

TEST(AdTestPanel, BannerAndInterstitialButtonsReachTheAdapter) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    Panel p = addPanel(t);
    t.initialise(*adapter);
    p.script->HideBanner();
    EXPECT_FALSE(t.sim().banners().at(0).visible());
    p.script->ShowBanner();
    EXPECT_TRUE(t.sim().banners().at(0).visible());
    p.script->ShowIntersitial();
    ASSERT_TRUE(t.sim().fullScreen());
    EXPECT_EQ(t.sim().fullScreen()->kind, adsdk::AdKind::Interstitial);
}

TEST(AdTestPanel, ARewardArrivingAfterThePanelIsGoneIsDropped) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter();
    t.initialise(*adapter);
    Panel p = addPanel(t);
    p.script->ShowRewardedAd();
    adapter->ShowRewardedVideo();
    t.world.destroy(&p.script->object());
    t.run(3.2);  // would crash or write freed memory if the callback held the panel itself
    EXPECT_TRUE(t.logged("RewardedAdClosed event received"));
}

}  // namespace
}  // namespace wg
