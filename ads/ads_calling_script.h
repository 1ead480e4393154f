#pragma once
// AdsCallingScript: the ad test panel. Its buttons drive the ad network adapter directly, and it
// counts the rewarded videos that paid and those that could not be shown.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text_label.h"

namespace wg {

class AdsCallingScript : public ScriptComponent {
  public:
    int success = 0;
    int fails = 0;
    Ref<TextLabel> successCount;
    Ref<TextLabel> failCOunt;

    static void describe(Describe<AdsCallingScript>& d);

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace wg
