#pragma once
// MobAdsNetwork: the ad network adapter over the mobile advertising SDK. One lives for the whole
// run, on a persistent object; it is published in `instance`.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class MobAdsNetwork : public ScriptComponent {
public:
    static inline Ref<MobAdsNetwork> instance;

    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = -1;
    bool initialized = false;
    bool initializedCalled = false;
    std::function<void()> successAction;
    std::function<void()> failAction;

    static void describe(Describe<MobAdsNetwork>& d);

    void InitializeAds();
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
    void RateUs();
};

}  // namespace wg
