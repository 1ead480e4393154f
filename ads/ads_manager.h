#pragma once
// AdsManager: the ad placement. Turns reported placements into banner and interstitial calls on
// the ad network adapter, and runs the rewarded video offered after a failed level. One lives for
// the whole run, on a persistent object; it is published in `instance`.
#include "ads/ad_location.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AdsManager : public ScriptComponent {
public:
    static inline Ref<AdsManager> instance;

    bool OnFailReward = false;
    Ref<SceneObject> UnlockLevelPopup;
    Ref<SceneObject> YourRewardIsHere;

    static void describe(Describe<AdsManager>& d);

    void onCreate() override;
    void onFirstTick() override;

    void showAd(adLocation Location);
    void LoadingAds();
    void ShowRewardedAd();
    void RewardedVideo();
    void RewardedVideoCancel();
    void RewardSuccessfull();
    void RewardFailed();
    void Claim();

    bool pauseLatch() const { return IsOnce; }

private:
    bool IsOnce = false;
};

}  // namespace wg
