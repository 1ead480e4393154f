#pragma once
// playerStoreManager: the character and weapon store. Swipes through item cards and models, sets
// three property sliders, buys with coins behind a yes/no confirmation and equips owned items
// ("EquipeItem", written with "CurrentItem"). Ownership ("BuyItem_" i) is shared with the vehicle
// store and the jet selection. Leaves directly for "MainMenu" (back) or "LevelSelection" (proceed).
//
// Decisions: a price label that is not a plain decimal integer (digits only, surrounding spaces
// allowed, within int range) makes the item unbuyable: ItemPrice becomes the largest int, so buy
// shows the not-enough-coins message, and the log names the label. Per-item arrays shorter than
// itemSwipe are read only where they have an entry. The first tick announces the Store music cue.
// While the question or the not-enough-coins message is open, browsing, buying and equipping are
// blocked; Yes buys only the item the question was asked about, at the price asked, when the
// coins still cover it, so the coins never go below zero and an owned item is never charged.
#include <climits>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace wg {

class playerStoreManager : public ScriptComponent {
  public:
    static constexpr int kUnbuyablePrice = INT_MAX;

    std::vector<Ref<SceneObject>> itemSwipe;
    std::vector<Ref<SceneObject>> ModelSwipe;
    Ref<SceneObject> VideoButton;
    Ref<SceneObject> buy_button;
    Ref<SceneObject> select_button;
    Ref<SceneObject> selected_button;
    Ref<SceneObject> NECMessage;
    Ref<SceneObject> ConfirmBuy;
    int arrayIndex = 0;
    Ref<Slider> FirstProperty;
    Ref<Slider> SecondProperty;
    Ref<Slider> ThirdProperty;
    std::vector<float> FirstValues;
    std::vector<float> SecondValues;
    std::vector<float> ThirdValues;
    std::vector<Ref<TextLabel>> ItemPrices;
    std::vector<Ref<SceneObject>> ItemPricesImages;
    Ref<SceneObject> next_button;
    Ref<SceneObject> prev_button;
    Ref<TextLabel> totalCashText;
    int ItemPrice = 0;
    bool confirmation = false;
    Ref<AudioSource> BtnClickSound;
    Ref<AudioSource> GunSwipeSound;
    bool isAd = false;

    static void describe(Describe<playerStoreManager>& d);

    void onFirstTick() override;

    void BtnController(std::string name);
    void YNButton(std::string btnName);
    void OKButton();
    void BtnSoundControl();
    void BtnGunSwipeControl();

  private:
    int count() const { return static_cast<int>(itemSwipe.size()); }
    bool owned(int index) const;
    void showBrowsingButtons();
    void setSliders(int index);
    void showItem(int index);
    void showOwnedControls(int index);
    void showPriceOf(int index, bool on);
    int readPrice(int index);
    bool asking() const;
    bool purchaseStands() const;

    struct AskedPurchase {
        int index = -1;
        int price = 0;
    };
    AskedPurchase asked_;  // the purchase the open question is about
};

}  // namespace wg
