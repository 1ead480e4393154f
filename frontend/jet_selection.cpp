#include "frontend/jet_selection.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "frontend/main_menu_controller.h"
#include "frontend/screen_objects.h"
#include "frontend/showroom_camera.h"
#include "frontend/sounds_manager.h"
#include "progress/keys.h"

namespace wg {

using front::setShown;

namespace {
void setInteractable(const Ref<SceneObject>& obj, bool on) {
    if (!obj) return;
    if (auto* button = obj->get<Button>()) button->interactable = on;
}
}  // namespace

void JetSelection::describe(Describe<JetSelection>& d) {
    d.field("buyButton", &JetSelection::buyButton);
    d.field("selectButton", &JetSelection::selectButton);
    d.field("selectedButton", &JetSelection::selectedButton);
    d.field("NECMessage", &JetSelection::NECMessage);
    d.field("ConfirmBuy", &JetSelection::ConfirmBuy);
    d.field("nextButton", &JetSelection::nextButton);
    d.field("previousButton", &JetSelection::previousButton);
    d.field("hud", &JetSelection::hud);
    d.field("StoreCamera", &JetSelection::StoreCamera);
    d.field("cameraOffset", &JetSelection::cameraOffset);
    d.field("Loading", &JetSelection::Loading);
    d.field("ModelSpecs", &JetSelection::ModelSpecs);
    d.field("arrayIndex", &JetSelection::arrayIndex);
    d.field("Items", &JetSelection::Items);
    d.field("Play", &JetSelection::Play);
    d.method("Next", &JetSelection::Next);
    d.method("Previous", &JetSelection::Previous);
    d.method("Buy", &JetSelection::Buy);
    d.method("Yes", &JetSelection::Yes);
    d.method("No", &JetSelection::No);
    d.method("OKButton", &JetSelection::OKButton);
    d.method("Select", &JetSelection::Select);
    d.method("BtnSoundControl", &JetSelection::BtnSoundControl);
}

void JetSelection::onActivate() {
    world()->time().setTimeScale(1.0f);
    front::writeInt(world(), keys::buyItem(0), 1);
    hidePlay();
    if (owned(arrayIndex)) {
        setShown(buyButton, false);
        setShown(selectButton, true);
    }
    setBrowsingInteractable();
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::Store);
}

void JetSelection::onTick() {
    if (arrayIndex < 0 || arrayIndex >= count() || !StoreCamera) return;
    front::glideShowroomCamera(StoreCamera->object(), ModelSpecs[arrayIndex].itemPos, cameraOffset,
                               world()->time().deltaTime());
}

void JetSelection::Next() {
    BtnSoundControl();
    world()->log().info("Next" + std::to_string(front::readInt(world(), keys::Level_Number)));
    if (arrayIndex < count() - 1) {
        ++arrayIndex;
        if (!owned(arrayIndex)) {
            showNotOwned();
        } else if (front::readInt(world(), keys::EquipedItem) == arrayIndex) {
            setShown(selectButton, true);
        } else {
            setShown(buyButton, false);
            setShown(selectButton, true);
            setShown(selectedButton, false);
            hidePlay();
        }
    }
    setBrowsingInteractable();
}

void JetSelection::Previous() {
    BtnSoundControl();
    if (arrayIndex > 0) {
        --arrayIndex;
        if (owned(arrayIndex)) {
            setShown(buyButton, false);
            setShown(selectButton, true);
        } else {
            showNotOwned();
        }
    }
    setBrowsingInteractable();
}

void JetSelection::Buy() {
    BtnSoundControl();
    if (front::readInt(world(), keys::Level_Number) >= kUnlockLevel)
        setShown(ConfirmBuy, true);
    else
        setShown(NECMessage, true);
    setShown(hud, false);
}

void JetSelection::Yes() {
    BtnSoundControl();
    front::writeInt(world(), keys::buyItem(arrayIndex), 1);
    setShown(buyButton, false);
    setShown(selectButton, true);
    setShown(selectedButton, false);
    setShown(ConfirmBuy, false);
    setShown(hud, true);
}

void JetSelection::No() {
    BtnSoundControl();
    setShown(hud, true);
    setShown(ConfirmBuy, false);
}

void JetSelection::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
    setShown(hud, true);
}

void JetSelection::Select() {
    BtnSoundControl();
    if (owned(arrayIndex)) front::writeInt(world(), keys::EquipedItem, arrayIndex);
}

void JetSelection::BtnSoundControl() {
    MainMenuController* menu = MainMenuController::instance.get();
    if (menu && menu->btnSound) menu->btnSound->play();
}

int JetSelection::count() const {
    return std::min(Items, static_cast<int>(ModelSpecs.size()));
}

bool JetSelection::owned(int index) const {
    return front::readInt(world(), keys::buyItem(index)) == 1;
}

void JetSelection::showNotOwned() {
    setShown(buyButton, true);
    setShown(selectButton, false);
    setShown(selectedButton, false);
    hidePlay();
}

void JetSelection::setBrowsingInteractable() {
    setInteractable(nextButton, arrayIndex != count() - 1);
    setInteractable(previousButton, arrayIndex != 0);
}

void JetSelection::hidePlay() {
    if (Play) Play->object().setActive(false);
}

}  // namespace wg
