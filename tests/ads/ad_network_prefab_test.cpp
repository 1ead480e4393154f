// The adapter's prefab, as the first scene carries it: it builds, and its adapter runs with the
// prefab's settings.
#include <gtest/gtest.h>

#include "ads/register_ad_network.h"
#include "engine/components/engine_components.h"
#include "engine/scenefile/scene_file.h"
#include "frontend/rate_us.h"
#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

TEST(AdNetworkPrefab, BuildsAPersistentAdapterWithItsUnitIdentifiers) {
    TypeRegistry registry;
    registerEngineComponents(registry);
    registerAdNetworkScripts(registry);
    SceneFileOptions options;
    options.registry = &registry;
    SceneFileResult built = parseSceneText(R"({ "objects": [ { "prefab": "AdNetwork" } ] })",
                                           "scenes/Splash.json", WG_ASSETS_DIR, options);
    ASSERT_TRUE(built.ok()) << built.errors.front();
    ASSERT_EQ(built.roots.size(), 1u);

    adtest::AdTestWorld t;
    t.world.addRoot(std::move(built.roots[0]));
    MobAdsNetwork* adapter = MobAdsNetwork::instance.get();
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(adapter->object().persistent());
    EXPECT_EQ(adapter->InterstitialIds.size(), 3u);
    t.initialise(*adapter);
    EXPECT_EQ(t.requestedUnits(adsdk::AdKind::Banner), std::vector<std::string>{adapter->BannerID});
    EXPECT_EQ(t.requestedUnits(adsdk::AdKind::Interstitial),
              std::vector<std::string>{adapter->InterstitialIds[0]});
    EXPECT_FALSE(t.logged("Enter a valid package name in inspector view!"));

    // The adapter's store page and the rate-us prompt's are one page: the game's own.
    adapter->RateUs();
    t.world.createObject("RateUs")->add<RateUs>()->Yes();
    ASSERT_EQ(t.app->openedUrls().size(), 2u);
    EXPECT_EQ(t.app->openedUrls()[0], "market://details?id=com.wildguard.game");
    EXPECT_EQ(t.app->openedUrls()[1], t.app->openedUrls()[0]);
}

}  // namespace
}  // namespace wg
