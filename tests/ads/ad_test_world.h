/*
 * Lets a test drive the ad adapter through simulated time. The constructor gives the world its
 * services; the test then adds an adapter, starts it and steps whole frames. The query methods
 * read back what the simulation and the log recorded.
 */
#pragma once
// A small world for the ad scripts: an in-memory saved store, the app services, the simulated SDK
// with quick latencies, and the ad network adapter on a persistent object.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_sdk_service.h"
#include "ads/mob_ads_network.h"
#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "progress/keys.h"

namespace wg::adtest {

// With these values initialisation ends about 0.5 s after it is asked for, the first loads end 1 s
// later, and a shown ad closes after 3 s.
inline adsdk::SimulationSettings quickSettings() {
    adsdk::SimulationSettings s;
    s.initializationLatency = 0.5;
    s.loadLatency = 1.0;
    s.fullScreenDuration = 3.0;
    return s;
}

struct AdTestWorld {
    static constexpr double kFrame = 1.0 / 60;

    World world;
    SavedStore* store = nullptr;
    AppServices* app = nullptr;
    AdSdkService* ads = nullptr;

    explicit AdTestWorld(adsdk::SimulationSettings settings = quickSettings()) {
        store = &world.provide(std::make_shared<SavedStore>(SavedStore::inMemory()));
        app = &world.provide(std::make_shared<AppServices>(world.log()));
        ads = &installAdSdk(world, std::move(settings));
    }

    adsdk::Simulation& sim() { return ads->simulation(); }

    MobAdsNetwork* addAdapter(std::vector<std::string> interstitialIds = {"test-int-A"},
                              std::string packageName = "com.example.wildguard") {
        auto* obj = world.createObject("AdNetwork");
        auto* adapter = obj->add<MobAdsNetwork>();
        // Filled in before any frame runs, so the first-tick package check sees the final values.
        adapter->InterstitialIds = std::move(interstitialIds);
        adapter->PackageName = std::move(packageName);
        adapter->BannerID = "test-banner-1";
        adapter->RewardedVideoId = "test-rewarded-1";
        return adapter;
    }

    void run(double seconds) {
        // Rounds to the nearest frame, so 0.1 s is 6 frames even if the division falls just short.
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }

    // Runs frames until the SDK's initialisation and the first loads are through.
    void initialise(MobAdsNetwork& adapter) {
        adapter.InitializeAds();
        // The 0.6 s covers the quick 0.5 s initialisation with 0.1 s to spare. Only the load time
        // follows the settings, so a longer initialisation latency needs more frames from the
        // test.
        run(0.6 + sim().settings().loadLatency);
    }

    std::vector<std::string> requestedUnits(adsdk::AdKind kind) {
        // Kept in request order with repeats, so the size is the number of requests.
        std::vector<std::string> units;
        for (const auto& r : sim().requests())
            if (r.kind == kind) units.push_back(r.unitId);
        return units;
    }

    size_t callCount(adsdk::CallKind call) {
        size_t n = 0;
        for (const auto& c : sim().calls())
            if (c.call == call) ++n;
        return n;
    }

    bool logged(const std::string& line) {
        // Compares the whole text; part of a line does not match.
        for (const auto& l : world.log().lines())
            if (l.text == line) return true;
        return false;
    }

    size_t loggedCount(const std::string& line) {
        size_t n = 0;
        for (const auto& l : world.log().lines())
            if (l.text == line) ++n;
        return n;
    }
};

}  // namespace wg::adtest
