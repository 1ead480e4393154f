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
    // A full-screen ad covers the game: the frames it covers run no game time. The cover is taken
    // after the pump and at the end of each frame, so an ad shown during a frame holds the next
    // one and an ad that closed in a pump holds no further frame.
    auto cover = [w] {
        if (AdSdkService* s = w->service<AdSdkService>())
            w->time().setCovered(s->simulation().fullScreen().has_value());
    };
    world.addPhaseHandler(FramePhase::Input, [w, cover] {
        if (AdSdkService* s = w->service<AdSdkService>()) s->sdk().pump(w->time().realTime());
        cover();
    });
    world.addPhaseHandler(FramePhase::EndOfFrame, cover);
    return service;
}

}  // namespace wg
