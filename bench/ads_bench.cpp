// The ad SDK's frame pump: its cost in a frame with nothing due, and with the adapter's
// interstitial fail-over answering a load failure every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/ad_sdk_service.h"
#include "ads/mob_ads_network.h"
#include "engine/core/world.h"

namespace wg {
namespace {

constexpr double kFrame = 1.0 / 60;

MobAdsNetwork* initialisedAdapter(World& world) {
    auto* adapter = world.createObject("AdNetwork")->add<MobAdsNetwork>();
    adapter->InitializeAds();
    for (int i = 0; i < 120; ++i) world.frame(kFrame);
    return adapter;
}

// The same world without the ad SDK, for comparison.
void BM_FrameWithoutAds(benchmark::State& state) {
    World world;
    world.createObject("AdNetwork");
    for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_FrameWithoutAds);

// An initialised adapter with its three ads loaded: a frame's pump finds nothing due.
void BM_FrameWithIdleAds(benchmark::State& state) {
    World world;
    adsdk::SimulationSettings settings;
    settings.initializationLatency = 0;
    settings.loadLatency = 0;
    installAdSdk(world, settings);
    initialisedAdapter(world);
    for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_FrameWithIdleAds);

// Every interstitial fails at once, so each frame delivers one failure and starts the next load.
void BM_FrameWithInterstitialFailover(benchmark::State& state) {
    World world;
    adsdk::SimulationSettings settings;
    settings.initializationLatency = 0;
    settings.loadLatency = 0;
    settings.defaultOutcome = adsdk::LoadOutcome::noFill();
    installAdSdk(world, settings);
    initialisedAdapter(world);
    for (auto _ : state) {
        world.frame(kFrame);
        state.PauseTiming();
        world.log().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithInterstitialFailover);

}  // namespace
}  // namespace wg
