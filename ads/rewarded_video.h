#pragma once
// RewardedVideo: a self-contained rewarded video for a screen. The first instance of the run loads
// one rewarded ad of its own, a second after its first tick; the handlers only log, and nothing
// reloads it, so it serves at most one video per run.
//
// The ad, the identifier in use and the first-time flag are shared by every instance of the run:
// they live with the run's World (RewardedVideoRun), not in process-wide statics, so each run
// starts fresh.
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/describe.h"

namespace wg {

namespace adsdk {
class RewardedAd;
}

class RewardedVideo : public ScriptComponent {
  public:
    enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

    // The rewarded unit identifier: a clearly fake default; the real one is a setting.
    static inline std::string NetworkRewardedVideoID = "test-rewarded-unit";

    ActiveScene activeScene = ActiveScene::MainMenu;

    static void describe(Describe<RewardedVideo>& d);

    void onFirstTick() override;

    void ShowRewardedAd();
    void CreateAndLoadRewardedAd();
};

WG_ENUM(RewardedVideo::ActiveScene, {"MainMenu", 0}, {"Selection", 1}, {"Level", 2}, {"Gameplay", 3})

// What all RewardedVideo instances of one run share; a service of the run's World.
struct RewardedVideoRun {
    std::string adUnitId;
    std::unique_ptr<adsdk::RewardedAd> rewardedAd;
    bool FirstTimeFlag = false;

    RewardedVideoRun();
    ~RewardedVideoRun();
    static RewardedVideoRun& of(World& world);
};

}  // namespace wg
