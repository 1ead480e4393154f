#include "ads/ad_sdk_service.h"

#include <memory>

#include "engine/core/world.h"

namespace wg {

namespace {

adsdk::SimulationSettings usableSettings(World& world, adsdk::SimulationSettings settings) {
    std::string problem = adsdk::validate(settings);
    if (problem.empty()) return settings;
    world.log().error("Ad SDK settings refused (" + problem + "); the default settings are used");
    return {};
}

}  // namespace

AdSdkService& installAdSdk(World& world, adsdk::SimulationSettings settings) {
    settings = usableSettings(world, std::move(settings));
    if (AdSdkService* existing = world.service<AdSdkService>()) {
        existing->simulation().configure(std::move(settings));
        return *existing;
    }
    AdSdkService& service = world.provide(std::make_shared<AdSdkService>(std::move(settings)));
    World* w = &world;
    world.addPhaseHandler(FramePhase::Input, [w] {
        if (AdSdkService* s = w->service<AdSdkService>()) s->sdk().pump(w->time().realTime());
    });
    return service;
}

}  // namespace wg
