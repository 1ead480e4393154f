/*
 * Lets the player browse jets by arrayIndex, unlock one and equip it, keeping ownership and the
 * equipped index in stored progress. Next and Previous move the index and swap the buttons to suit
 * the jet, while the tick glides the camera to it. Buy opens either the confirmation or the
 * refusal and hides the hud; Yes, No and OKButton close their panel and bring the hud back. An
 * open panel is itself the blocking state: asking() reads its visibility, so no separate flag has
 * to be kept in step.
 */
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

using front::setInteractable;
using front::setShown;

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
    // Jet 0 is granted at each activation, so even empty progress has one jet that can be
    // selected.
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
    // Repeated every tick so that a panel or index changed from outside these methods still
    // reaches the buttons.
    setBrowsingInteractable();
    // arrayIndex is a scene field and may lie out of range, and count() is 0 when there are no
    // jets. The camera then stays put and ModelSpecs is not read.
    if (arrayIndex < 0 || arrayIndex >= count() || !StoreCamera) return;
    front::glideShowroomCamera(StoreCamera->object(), ModelSpecs[arrayIndex].itemPos, cameraOffset,
                               world()->time().deltaTime());
}

void JetSelection::Next() {
    BtnSoundControl();
    world()->log().info("Next" + std::to_string(front::readInt(world(), keys::Level_Number)));
    // Browsing stops at the last jet without wrapping: with count() 3, index 1 moves to 2, and
    // another press leaves it at 2.
    if (!asking() && arrayIndex < count() - 1) {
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
    if (!asking() && arrayIndex > 0) {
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
    if (asking()) return;
    // Level_Number 4 opens the refusal, 5 the confirmation.
    if (unlockAllowed()) {
        // The jet is remembered because arrayIndex is public and could change while the panel is
        // open; Yes() compares the two.
        askedIndex_ = arrayIndex;
        setShown(ConfirmBuy, true);
    } else {
        setShown(NECMessage, true);
    }
    setShown(hud, false);
    setBrowsingInteractable();
}

// The unlock is for the jet the question was asked about, and only while it is still on show and
// the level still allows it: a Yes without a question, or for another jet, unlocks nothing.
void JetSelection::Yes() {
    BtnSoundControl();
    // Visibility has to be read here, before the panel is hidden further down.
    bool asked = askedIndex_ == arrayIndex && front::isShown(ConfirmBuy);
    // Any Yes uses the question up, whether or not the unlock follows, so a repeated one has no
    // jet to match.
    askedIndex_ = -1;
    if (asked && unlockAllowed()) {
        front::writeInt(world(), keys::buyItem(arrayIndex), 1);
        setShown(buyButton, false);
        setShown(selectButton, true);
        setShown(selectedButton, false);
    }
    setShown(ConfirmBuy, false);
    setShown(hud, true);
    setBrowsingInteractable();
}

void JetSelection::No() {
    BtnSoundControl();
    askedIndex_ = -1;
    setShown(hud, true);
    setShown(ConfirmBuy, false);
    setBrowsingInteractable();
}

void JetSelection::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
    setShown(hud, true);
    setBrowsingInteractable();
}

void JetSelection::Select() {
    BtnSoundControl();
    // For a jet not owned, or with a panel open, EquipedItem keeps its earlier value.
    if (!asking() && owned(arrayIndex)) front::writeInt(world(), keys::EquipedItem, arrayIndex);
}

void JetSelection::BtnSoundControl() {
    // The click sound is borrowed from the main menu; without a menu instance or its sound the
    // press is silent.
    MainMenuController* menu = MainMenuController::instance.get();
    if (menu && menu->btnSound) menu->btnSound->play();
}

int JetSelection::count() const {
    // Taking the smaller bound keeps every index from 0 to count() - 1 inside ModelSpecs: Items 5
    // with 3 entries gives 3.
    return std::min(Items, static_cast<int>(ModelSpecs.size()));
}

bool JetSelection::owned(int index) const {
    // Exactly 1 means owned; other stored values count as not owned.
    return front::readInt(world(), keys::buyItem(index)) == 1;
}

void JetSelection::showNotOwned() {
    setShown(buyButton, true);
    setShown(selectButton, false);
    setShown(selectedButton, false);
    hidePlay();
}

bool JetSelection::asking() const {
    return front::isShown(ConfirmBuy) || front::isShown(NECMessage);
}

bool JetSelection::unlockAllowed() const {
    return front::readInt(world(), keys::Level_Number) >= kUnlockLevel;
}

// While a dialog is open nothing behind it takes a click, whether or not the scene's hud holds
// the controls.
void JetSelection::setBrowsingInteractable() {
    bool free = !asking();
    // With count() 3, next is off at index 2 and previous at index 0.
    setInteractable(nextButton, free && arrayIndex != count() - 1);
    setInteractable(previousButton, free && arrayIndex != 0);
    setInteractable(buyButton, free);
    setInteractable(selectButton, free);
}

void JetSelection::hidePlay() {
    // Play refers to the button component, so it is hidden by switching off the object that
    // carries it.
    if (Play) Play->object().setActive(false);
}

}  // namespace wg
