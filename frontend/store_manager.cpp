/*
 * Drives a store screen around arrayIndex, the vehicle on show. Next and Previous move it,
 * refreshView then sets price and buttons from the saved store, and the tick eases the bars and
 * camera towards the new entry. Coins, ownership and the equipped vehicle are read from the saved
 * store whenever they are needed, so no copy here can go stale. Buying ends in Yes, and an open
 * dialog holds back browsing, buying, selecting and the video.
 */
#include "frontend/store_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "frontend/main_menu_controller.h"
#include "frontend/screen_objects.h"
#include "frontend/showroom_camera.h"
#include "frontend/sounds_manager.h"
#include "progress/keys.h"

namespace wg {

using front::setInteractable;
using front::setShown;

void ModelCharacteristics::describe(Describe<ModelCharacteristics>& d) {
    d.field("EngineRPM", &ModelCharacteristics::EngineRPM);
    d.field("Speed", &ModelCharacteristics::Speed);
    d.field("Stability", &ModelCharacteristics::Stability);
    d.field("Brakes", &ModelCharacteristics::Brakes);
    d.field("Price", &ModelCharacteristics::Price);
    d.field("itemPos", &ModelCharacteristics::itemPos);
}

void StoreManager::describe(Describe<StoreManager>& d) {
    d.field("videoButton", &StoreManager::videoButton);
    d.field("buyButton", &StoreManager::buyButton);
    d.field("selectButton", &StoreManager::selectButton);
    d.field("selectedButton", &StoreManager::selectedButton);
    d.field("NECMessage", &StoreManager::NECMessage);
    d.field("ConfirmBuy", &StoreManager::ConfirmBuy);
    d.field("nextButton", &StoreManager::nextButton);
    d.field("previousButton", &StoreManager::previousButton);
    d.field("StoreCamera", &StoreManager::StoreCamera);
    d.field("cameraOffset", &StoreManager::cameraOffset);
    d.field("Loading", &StoreManager::Loading);
    d.field("ModelSpecs", &StoreManager::ModelSpecs);
    d.field("isVideo", &StoreManager::isVideo);
    d.field("arrayIndex", &StoreManager::arrayIndex);
    d.field("ItemPrice", &StoreManager::ItemPrice);
    d.field("Items", &StoreManager::Items);
    d.field("PriceText", &StoreManager::PriceText);
    d.field("totalCashText", &StoreManager::totalCashText);
    d.field("specsSlider", &StoreManager::specsSlider);
    d.field("Play", &StoreManager::Play);
    d.method("Next", &StoreManager::Next);
    d.method("Previous", &StoreManager::Previous);
    d.method("Buy", &StoreManager::Buy);
    d.method("Yes", &StoreManager::Yes);
    d.method("No", &StoreManager::No);
    d.method("OKButton", &StoreManager::OKButton);
    d.method("Select", &StoreManager::Select);
    d.method("WatchVideo", &StoreManager::WatchVideo);
    d.method("adReward", &StoreManager::adReward);
    d.method("BtnSoundControl", &StoreManager::BtnSoundControl);
}

void StoreManager::onActivate() {
    isVideo = false;
    coinsVideo_.showOffer();
    world()->time().setTimeScale(1.0f);
    showCash();
    // Vehicle 0 is given to the player for free. This has to come before the ownership test below,
    // or a new player would not see it as owned.
    front::writeInt(world(), keys::buyItem(0), 1);
    hidePlay();
    if (onShow()) showPrice();
    if (owned(arrayIndex)) {
        setShown(buyButton, false);
        setShown(selectButton, true);
    }
    showBrowsingButtons();
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::Store);
}

void StoreManager::onTick() {
    blockBehindDialogs();
    // An empty list or an index out of range ends the tick here, before ModelSpecs is indexed.
    if (!onShow()) return;
    const ModelCharacteristics& specs = ModelSpecs[arrayIndex];
    float dt = world()->time().deltaTime();
    const float figures[3] = {specs.EngineRPM, specs.Speed, specs.Stability};
    // Capping the step at 1 makes a very long frame land on the target instead of overshooting it.
    float t = std::clamp(dt, 0.0f, 1.0f);
    // Figures count out of 100. A bar at 0.2 for a Speed of 80 moves in a 0.1 s frame to 0.2 +
    // (0.8 - 0.2) * 0.1 = 0.26. Brakes has no bar.
    for (size_t bar = 0; bar < 3 && bar < specsSlider.size(); ++bar)
        if (Image* image = specsSlider[bar].get())
            image->setFillAmount(image->fillAmount() + (figures[bar] / 100.0f - image->fillAmount()) * t);
    if (StoreCamera) front::glideShowroomCamera(StoreCamera->object(), specs.itemPos, cameraOffset, dt);
}

void StoreManager::Next() {
    BtnSoundControl();
    world()->log().info("Next");
    // Browsing stops at the last vehicle and does not wrap. For an empty list count() - 1 is -1,
    // so the index stays put.
    if (!asking() && arrayIndex < count() - 1) {
        ++arrayIndex;
        refreshView();
    }
    showBrowsingButtons();
}

void StoreManager::Previous() {
    BtnSoundControl();
    if (!asking() && arrayIndex > 0) {
        --arrayIndex;
        refreshView();
    }
    showBrowsingButtons();
}

void StoreManager::Buy() {
    BtnSoundControl();
    if (asking()) return;
    // Having exactly the price is enough. Yes repeats the test before it takes any coins, so this
    // one only chooses between buying and the message.
    if (front::readInt(world(), keys::Cash) >= priceOnShow())
        Yes();
    else
        setShown(NECMessage, true);
    blockBehindDialogs();
}

// Yes is also the confirmation panel's button, so it checks the purchase itself: only a vehicle on
// show that is not owned yet, and only when the coins cover its price. Coins never go below zero.
void StoreManager::Yes() {
    BtnSoundControl();
    showPrice();
    setShown(ConfirmBuy, false);
    if (onShow() && !owned(arrayIndex)) {
        // Test and payment use the same reading: 1500 coins and a price of 1200 leave 300.
        int cash = front::readInt(world(), keys::Cash);
        if (cash >= priceOnShow()) {
            // Once this is written owned() is true, so another press of Yes cannot charge for the
            // same vehicle again.
            front::writeInt(world(), keys::buyItem(arrayIndex), 1);
            front::writeInt(world(), keys::Cash, cash - priceOnShow());
            showCash();
            setShown(buyButton, false);
            // A bought vehicle is not equipped yet; the player still has to press select.
            setShown(selectButton, true);
            setShown(selectedButton, false);
        } else {
            setShown(NECMessage, true);
        }
    }
    // Blocking here as well as in the tick means a message just opened covers the controls at
    // once, not a frame later.
    blockBehindDialogs();
}

void StoreManager::No() {
    BtnSoundControl();
    setShown(ConfirmBuy, false);
    blockBehindDialogs();
}

void StoreManager::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
    blockBehindDialogs();
}

void StoreManager::Select() {
    BtnSoundControl();
    // Select saves the index and changes no button itself. For a vehicle not owned, the press only
    // makes its click.
    if (!asking() && owned(arrayIndex)) front::writeInt(world(), keys::EquipedItem, arrayIndex);
}

void StoreManager::WatchVideo() {
    if (asking()) return;
    // The video ends some time after this call, so the callback holds a Ref and tests it in case
    // the store is gone by then.
    coinsVideo_.watch(*world(), videoButton, [self = Ref<StoreManager>(this)] {
        if (self) self->adReward();
    });
}

void StoreManager::adReward() {
    // The reward is added to the coins saved at that moment, so 250 become 1250.
    front::writeInt(world(), keys::Cash, front::readInt(world(), keys::Cash) + kVideoReward);
    showCash();
    setShown(videoButton, false);
    isVideo = false;
}

void StoreManager::BtnSoundControl() {
    if (MainMenuController::instance) MainMenuController::instance->buttonClick();
}

int StoreManager::count() const {
    // Five Items over three specs give 3. The size is cast to int so that subtracting 1 from an
    // empty count gives -1 and not a huge unsigned number.
    return std::min(Items, static_cast<int>(ModelSpecs.size()));
}

bool StoreManager::owned(int index) const {
    // A key never written reads 0 and so means not owned; any value other than 1 does too.
    return front::readInt(world(), keys::buyItem(index)) == 1;
}

void StoreManager::showCash() {
    if (totalCashText) totalCashText->text = std::to_string(front::readInt(world(), keys::Cash));
}

void StoreManager::showPrice() {
    if (PriceText && onShow()) PriceText->text = std::to_string(priceOnShow());
}

void StoreManager::showBrowsingButtons() {
    setShown(nextButton, arrayIndex != count() - 1);
    setShown(previousButton, arrayIndex != 0);
}

void StoreManager::refreshView() {
    showPrice();
    if (owned(arrayIndex)) {
        setShown(buyButton, false);
        setShown(selectButton, true);
        // For the equipped vehicle selectedButton and Play are left as they are, since the scene's
        // bindings show them. For any other owned vehicle both are hidden.
        if (front::readInt(world(), keys::EquipedItem) != arrayIndex) {
            setShown(selectedButton, false);
            hidePlay();
        }
    } else {
        setShown(buyButton, true);
        setShown(selectButton, false);
        setShown(selectedButton, false);
        hidePlay();
    }
}

bool StoreManager::asking() const {
    // A panel under an inactive parent does not count as open, so it cannot lock the store.
    return front::isShown(ConfirmBuy) || front::isShown(NECMessage);
}

// While the message or the confirmation is open the controls behind it take no clicks.
void StoreManager::blockBehindDialogs() {
    // Since this runs every tick, an interactable flag set elsewhere on one of these five controls
    // lasts only until the next tick.
    bool free = !asking();
    for (const Ref<SceneObject>* control :
         {&nextButton, &previousButton, &buyButton, &selectButton, &videoButton})
        setInteractable(*control, free);
}

void StoreManager::hidePlay() {
    if (Play) Play->object().setActive(false);
}

}  // namespace wg
