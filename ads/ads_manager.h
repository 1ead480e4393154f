#pragma once
// AdsManager: the ad placement. Turns reported placements into banner and interstitial calls on
// the ad network adapter, and runs the rewarded video offered after a failed level. One lives for
// the whole run, on a persistent object; it is published in `instance`.
#include "ads/ad_location.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

// What one reported placement does: to the banner, the interstitial and the pause latch.
struct PlacementPlan {
    enum class Banner { Unchanged, Show, Hide };
    enum class Latch { Unchanged, Set, Clear };
    Banner banner = Banner::Unchanged;
    bool interstitial = false;  // shown if loaded, after the banner
    Latch latch = Latch::Unchanged;
    bool operator==(const PlacementPlan&) const = default;
};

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
    // The placement table: what `Location` does while the pause latch reads `pauseLatch`.
    static PlacementPlan plan(adLocation Location, bool pauseLatch);

  private:
    bool IsOnce = false;
};

}  // namespace wg
