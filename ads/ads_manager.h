#pragma once
// AdsManager: the ad placement. Turns reported placements into banner and interstitial calls on
// the ad network adapter, and runs the rewarded video offered after a failed level. One lives for
// the whole run, on a persistent object; it is published in `instance`.
//
// The rewarded offer and the reward notice belong to the level attempt that raised them: the
// placement remembers that attempt's controller, closes both panels when the attempt is left
// (Retry, Next, Menu), and a reward or a Claim that reaches it for any other attempt (a retried
// level, another scene) does nothing.
//
// The placement leaves the ad-consent answer to the player: it lives from the first scene on, so
// writing "ConsentSet" itself would hide the menu's consent question for good and turn a stored
// Decline back into consent on every run. Until the player answers, ads are requested as
// non-personalised.
#include "ads/ad_location.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "level/game_manager.h"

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

    // The level run is leaving its attempt: its offer and its reward notice close for good.
    void levelLeft();

    bool pauseLatch() const { return IsOnce; }
    // The placement table: what `Location` does while the pause latch reads `pauseLatch`.
    static PlacementPlan plan(adLocation Location, bool pauseLatch);

  private:
    // The running attempt that the offer or the notice belongs to, if it is still playing.
    gameManager* attempt(const Ref<gameManager>& owner) const;

    bool IsOnce = false;
    Ref<gameManager> offeredBy_;    // the attempt whose failure raised the rewarded offer
    Ref<gameManager> rewardedFor_;  // the attempt that the earned reward passed
};

}  // namespace wg
