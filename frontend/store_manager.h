#pragma once
// StoreManager: the vehicle store. Browses the vehicles standing in the showroom, eases the three
// figure bars and the store camera towards the one on show, buys it with coins ("Cash") and selects
// an owned one ("EquipedItem"). Ownership ("BuyItem_" i) is shared with the other two stores.
//
// Decisions: the store works on min(Items, ModelSpecs length) vehicles, so a count larger than the
// list never reads past it; missing bars are skipped. Showing selectedButton and Play, opening
// ConfirmBuy and the play button's destination are left to the scene's own bindings (the menu
// scene binds Play to the level selection). Each activation announces the Store music cue.
// Yes checks the purchase itself (the vehicle on show, not owned, coins enough), since the
// confirmation panel's button calls it too; while the message or the confirmation is open, the
// controls behind it are blocked. WatchVideo plays the run's rewarded video (CoinsVideo), whose
// completed reward calls adReward once.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "frontend/coins_video.h"
#include "platform/loading/scene_loader.h"

namespace wg {

struct ModelCharacteristics {
    float EngineRPM = 0;
    float Speed = 0;
    float Stability = 0;
    float Brakes = 0;
    int Price = 0;
    glm::vec3 itemPos{0.0f};

    static void describe(Describe<ModelCharacteristics>& d);
};

class StoreManager : public ScriptComponent {
  public:
    static constexpr int kVideoReward = 1000;

    Ref<SceneObject> videoButton;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> selectButton;
    Ref<SceneObject> selectedButton;
    Ref<SceneObject> NECMessage;
    Ref<SceneObject> ConfirmBuy;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> previousButton;
    Ref<Camera> StoreCamera;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};
    Ref<SceneLoader> Loading;
    std::vector<ModelCharacteristics> ModelSpecs;
    bool isVideo = false;
    int arrayIndex = 0;
    int ItemPrice = 0;
    int Items = 0;
    Ref<TextLabel> PriceText;
    Ref<TextLabel> totalCashText;
    std::vector<Ref<Image>> specsSlider;
    Ref<Button> Play;

    static void describe(Describe<StoreManager>& d);

    void onActivate() override;
    void onTick() override;

    void Next();
    void Previous();
    void Buy();
    void Yes();
    void No();
    void OKButton();
    void Select();
    void WatchVideo();
    void adReward();
    void BtnSoundControl();

  private:
    int count() const;
    bool onShow() const { return arrayIndex >= 0 && arrayIndex < count(); }
    int priceOnShow() const { return onShow() ? ModelSpecs[arrayIndex].Price : 0; }
    bool owned(int index) const;
    void showCash();
    void showPrice();
    void showBrowsingButtons();
    void refreshView();
    void hidePlay();
    bool asking() const;
    void blockBehindDialogs();

    const std::string placementID = "rewardedVideo";
    CoinsVideo coinsVideo_;
};

}  // namespace wg
