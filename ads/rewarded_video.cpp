/*
 * Loads a rewarded ad shared by the whole world, shows it on request and logs its events. The ad,
 * its unit id and the first-run flag live in RewardedVideoRun, a world service, so the components
 * work on the same ad across scenes. The first component to tick schedules the load; later ones
 * find the flag set and schedule nothing.
 */
#include "ads/rewarded_video.h"

#include "ads/ad_sdk_service.h"
#include "engine/core/world.h"
#include "platform/adsdk/rewarded_ad.h"

namespace wg {

namespace {

const char* successLine(RewardedVideo::ActiveScene scene) {
    switch (scene) {
        case RewardedVideo::ActiveScene::MainMenu:
            return "onSuccess: MM";
        case RewardedVideo::ActiveScene::Selection:
            return "onSuccess: SS";
        case RewardedVideo::ActiveScene::Level:
            return "onSuccess: LS";
        case RewardedVideo::ActiveScene::Gameplay:
            return "onSuccess: GP";
    }
    // Reached only when the value matches none of the four scenes.
    return "";
}

}  // namespace

RewardedVideoRun::RewardedVideoRun() = default;
RewardedVideoRun::~RewardedVideoRun() = default;

// Creates the service on first use, so no separate installation step has to run before it.
RewardedVideoRun& RewardedVideoRun::of(World& world) {
    if (auto* run = world.service<RewardedVideoRun>()) return *run;
    return world.provide(std::make_shared<RewardedVideoRun>());
}

void RewardedVideo::describe(Describe<RewardedVideo>& d) {
    d.field("activeScene", &RewardedVideo::activeScene);
    d.method("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
    d.method("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
}

void RewardedVideo::onFirstTick() {
    RewardedVideoRun& run = RewardedVideoRun::of(*world());
    if (run.FirstTimeFlag) return;
    // Set before the delayed load is scheduled, so a component that ticks during that one second
    // does not schedule a second load.
    run.FirstTimeFlag = true;
    run.adUnitId = NetworkRewardedVideoID;
    invokeAfter("CreateAndLoadRewardedAd", 1.0, [this] { CreateAndLoadRewardedAd(); });
}

// The handlers log on the run's world: the shared ad outlives the instance that loaded it.
void RewardedVideo::CreateAndLoadRewardedAd() {
    auto* service = world()->service<AdSdkService>();
    if (!service) return;
    RewardedVideoRun& run = RewardedVideoRun::of(*world());
    run.rewardedAd.reset();
    run.rewardedAd = std::make_unique<adsdk::RewardedAd>(service->sdk(), run.adUnitId);
    World* w = world();
    // Copied so that the handlers need no pointer to this component. The reward line therefore
    // names the scene of the component that loaded the ad, not of the one that showed it.
    ActiveScene scene = activeScene;
    auto& events = run.rewardedAd->events;
    events.onAdLoaded = [w] { w->log().info("RewardedAdLoaded event received"); };
    events.onAdFailedToLoad = [w](const adsdk::AdError& e) {
        w->log().info("RewardedAdFailedToLoad event received with message: " + e.message);
    };
    events.onAdOpening = [w] { w->log().info("RewardedAdOpening event received"); };
    events.onAdFailedToShow = [w](const adsdk::AdError& e) {
        w->log().info("RewardedAdFailedToShow event received with message: " + e.message);
    };
    events.onUserEarnedReward = [w, scene](const adsdk::Reward&) { w->log().info(successLine(scene)); };
    events.onAdClosed = [w] { w->log().info("RewardedAdClosed event received"); };
    run.rewardedAd->load(adsdk::AdRequest::Builder().addKeyword("game").build());
}

void RewardedVideo::ShowRewardedAd() {
    RewardedVideoRun& run = RewardedVideoRun::of(*world());
    // The ad may have been loaded by another component; one still loading counts as not ready.
    if (run.rewardedAd && run.rewardedAd->isLoaded())
        run.rewardedAd->show();
    else
        world()->log().info("Rewarded ad is not ready yet");
}

}  // namespace wg
