// The vehicle store's coins video: paid once for a video watched to the end, never for one closed
// early, and the button says what happened.
#include <gtest/gtest.h>

#include "engine/components/engine_components.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "frontend/coins_video.h"
#include "frontend/store_manager.h"
#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adsdk::RewardedEnding;

struct VideoStore {
    adtest::AdTestWorld t;
    MobAdsNetwork* adapter = nullptr;
    StoreManager* shop = nullptr;
    TextLabel* offer = nullptr;

    explicit VideoStore(RewardedEnding ending) : t(settings(ending)) {
        installEngineServices(t.world);
        adapter = t.addAdapter();
        t.initialise(*adapter);
        SceneObject* panel = t.world.createObject("VehicleStore");
        panel->setActive(false);
        SceneObject* video = t.world.createObject("Video", panel);
        video->add<Button>();
        offer = video->add<TextLabel>();
        offer->text = "+1000 COINS";
        shop = panel->add<StoreManager>();
        shop->videoButton = video;
        panel->setActive(true);
    }
    static adsdk::SimulationSettings settings(RewardedEnding ending) {
        auto s = adtest::quickSettings();
        s.rewardedEnding = ending;
        return s;
    }
    int cash() { return t.store->getInt(keys::Cash); }
};

TEST(CoinsVideo, AVideoClosedEarlyPaysNothingAndSaysSoThenAWatchedOnePaysOnce) {
    VideoStore s(RewardedEnding::ClosedEarly);
    s.shop->WatchVideo();
    ASSERT_TRUE(s.t.sim().fullScreen());
    s.shop->WatchVideo();  // a second press while it plays starts nothing
    s.t.run(3.2);
    EXPECT_EQ(s.cash(), 0);
    EXPECT_EQ(s.offer->text, CoinsVideo::kClosedEarly);
    EXPECT_TRUE(s.shop->videoButton->activeSelf());

    auto watched = s.t.sim().settings();
    watched.rewardedEnding = RewardedEnding::WatchedToEnd;
    s.t.sim().configure(watched);
    s.t.run(1.1);  // the adapter's fresh video loads
    s.shop->WatchVideo();
    EXPECT_EQ(s.offer->text, "+1000 COINS");
    s.t.run(3.2);
    EXPECT_EQ(s.cash(), 1000);
    EXPECT_FALSE(s.shop->videoButton->activeSelf());
    // The adapter's next reward (another screen's video) does not pay the store again.
    if (s.adapter->successAction) s.adapter->successAction();
    EXPECT_EQ(s.cash(), 1000);
}

TEST(CoinsVideo, AVideoThatCannotShowPaysNothingAndSaysSo) {
    VideoStore s(RewardedEnding::WatchedToEnd);
    s.adapter->ShowInterstitial();  // another full-screen ad holds the screen
    ASSERT_TRUE(s.t.sim().fullScreen());
    s.shop->WatchVideo();
    s.t.run(0.1);
    EXPECT_EQ(s.offer->text, CoinsVideo::kFailed);
    s.t.run(4);
    EXPECT_EQ(s.cash(), 0);
}

}  // namespace
}  // namespace wg
