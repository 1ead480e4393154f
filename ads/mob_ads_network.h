#pragma once
// MobAdsNetwork: the ad network adapter over the mobile advertising SDK. One lives for the whole
// run, on a persistent object; it is published in `instance`.
//
// Decided here: an empty InterstitialIds list loads no interstitial and logs one error for the run
// instead of cycling; a negative interstitial index counts as out of range. Rewarded ads that stop
// being the current one are kept alive (not destroyed), so a video still on the screen or a
// pending answer of an earlier ad is never cut off. PackageName defaults to the game's one
// application id, which the prefab leaves as it is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application_id.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "platform/adsdk/ad_request.h"

namespace wg {

namespace adsdk {
class Sdk;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace adsdk

class MobAdsNetwork : public ScriptComponent {
  public:
    static inline Ref<MobAdsNetwork> instance;

    // Clearly fake unit identifiers: the real ones are settings of the scene.
    std::string BannerID = "test-banner-unit";
    std::string RewardedVideoId = "test-rewarded-unit";
    // The game's application id by default, the same one the rate-us prompt's store page uses.
    std::string PackageName{kApplicationId};
    std::vector<std::string> InterstitialIds{"test-interstitial-unit"};
    int interstitialCounter = -1;
    bool initialized = false;
    bool initializedCalled = false;
    std::function<void()> successAction;
    std::function<void()> failAction;
    // Called when the current rewarded video leaves the screen, after its reward if it paid one; a
    // screen that plays a video itself learns so that the player closed it early.
    std::function<void()> closedAction;

    MobAdsNetwork();
    ~MobAdsNetwork() override;

    static void describe(Describe<MobAdsNetwork>& d);

    void onCreate() override;
    void onFirstTick() override;

    void InitializeAds();
    adsdk::AdRequest CreateAdRequest();
    void loadBanner();
    void showBanner();
    void HideBanner();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void ShowRewardedVideo();
    void RemoveRewardedEvents();
    bool RewardedVideoLoaded() const;
    void RateUs();

  private:
    TimedRoutine RetryInitialization();
    void OnInitializationComplete();
    adsdk::Sdk* sdk() const;
    void log(std::string line);

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void OnSuccess();
    void HandleRewardedAdClosed();

    std::unique_ptr<adsdk::BannerView> bannerView;
    std::unique_ptr<adsdk::InterstitialAd> interstitial;
    std::unique_ptr<adsdk::RewardedAd> rewardedAd;
    std::vector<std::unique_ptr<adsdk::RewardedAd>> earlierRewardedAds;
    bool reportedNoInterstitialIds = false;
};

}  // namespace wg
