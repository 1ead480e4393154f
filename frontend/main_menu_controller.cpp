/*
 * Switches the menu's screens by showing and hiding groups of objects, while three latches decide
 * what the back key may do. The first tick sets up the main menu; later changes come from the
 * button handlers or from onTick, which polls the back key. The exit dialog sets isback, the
 * policy opened from the menu sets Isprivacy and the level selection sets ExitBlock, and while one
 * of them is set the key opens no exit dialog. Whatever closes a screen must therefore clear its
 * latch.
 */
#include "frontend/main_menu_controller.h"

#include "ads/ads_manager.h"
#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "frontend/screen_objects.h"
#include "frontend/sounds_manager.h"
#include "progress/keys.h"

namespace wg {

using front::setAllShown;
using front::setShown;

void MainMenuController::describe(Describe<MainMenuController>& d) {
    d.field("ExitPanel", &MainMenuController::ExitPanel);
    d.field("MainMenuHud", &MainMenuController::MainMenuHud);
    d.field("PrivacyPanel", &MainMenuController::PrivacyPanel);
    d.field("MainMenu", &MainMenuController::MainMenu);
    d.field("levelsSelection", &MainMenuController::levelsSelection);
    d.field("btnSound", &MainMenuController::btnSound);
    d.field("Loading", &MainMenuController::Loading);
    d.address("PrivacyPolicyUrl", &MainMenuController::PrivacyPolicyUrl);
    d.field("backButtons", &MainMenuController::backButtons);
    d.method("buttonClick", &MainMenuController::buttonClick);
    d.method("mainToLevesNext", &MainMenuController::mainToLevesNext);
    d.method("MainToLS", &MainMenuController::MainToLS);
    d.method("LSToMain", &MainMenuController::LSToMain);
    d.method("mainToPrivacyNext", &MainMenuController::mainToPrivacyNext);
    d.method("OpenPrivacyUrl", &MainMenuController::OpenPrivacyUrl);
    d.method("PolicyAccept", &MainMenuController::PolicyAccept);
    d.method("PrivacyToMainBack", &MainMenuController::PrivacyToMainBack);
    d.method("PolicyDecline", &MainMenuController::PolicyDecline);
    d.method("levelsToGamePlay", &MainMenuController::levelsToGamePlay);
    d.method("ExitYes", &MainMenuController::ExitYes);
    d.method("ExitNo", &MainMenuController::ExitNo);
}

void MainMenuController::onCreate() {
    // Comes before the duplicate check, so a second controller also restores normal speed before
    // it goes.
    world()->time().setTimeScale(1.0f);
    if (instance && instance.get() != this) {
        // This destroys the object that owns the component, so the return must follow at once and
        // no member may be touched afterwards.
        world()->destroyImmediate(&object());
        return;
    }
    instance = this;
}

void MainMenuController::onFirstTick() {
    setAllShown(MainMenu, true);
    setAllShown(levelsSelection, false);
    // Only 0 and 1 decide the panel; another value leaves it as the scene has it. Isprivacy is not
    // set here, so it marks just the panel opened through mainToPrivacyNext.
    int privacy = front::readInt(world(), keys::Privacy);
    if (privacy == 0) setShown(PrivacyPanel, true);
    if (privacy == 1) setShown(PrivacyPanel, false);
    ExitBlock = false;
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::MainMenu);
}

void MainMenuController::onTick() {
    Input* input = world()->service<Input>();
    if (!input) return;
    if (!input->key(Key::Back)) {
        backKeyUsed_ = false;
        return;
    }
    // The exit dialog below opens on a held key, not only on the first press. When a press has
    // closed a panel, this latch makes the following ticks return until the key is up; without it
    // the next tick could open the dialog straight away.
    if (backKeyUsed_) return;
    if (input->keyDown(Key::Back) && front::pressFirstClickable(backButtons)) {
        backKeyUsed_ = true;
        return;
    }
    if (isback || Isprivacy || ExitBlock) return;
    setShown(ExitPanel, true);
    setShown(MainMenuHud, false);
    isback = true;
}

void MainMenuController::buttonClick() {
    if (btnSound) btnSound->play();
}

void MainMenuController::mainToLevesNext() {
    buttonClick();
    setAllShown(MainMenu, false);
    setAllShown(levelsSelection, true);
    ExitBlock = true;
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::LevelSelection);
}

// The same switch as mainToLevesNext, without the click sound.
void MainMenuController::MainToLS() {
    setAllShown(levelsSelection, true);
    setAllShown(MainMenu, false);
    ExitBlock = true;
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::LevelSelection);
}

void MainMenuController::LSToMain() {
    setAllShown(levelsSelection, false);
    setAllShown(MainMenu, true);
    ExitBlock = false;
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::MainMenu);
}

void MainMenuController::mainToPrivacyNext() {
    buttonClick();
    setShown(PrivacyPanel, true);
    Isprivacy = true;
}

void MainMenuController::OpenPrivacyUrl() {
    buttonClick();
    if (AppServices* app = world()->service<AppServices>()) app->openUrl(PrivacyPolicyUrl);
    // Opening the policy counts as accepting it: Privacy becomes 1 even when there is no
    // AppServices to open the address, and the next first tick then hides the panel.
    front::writeInt(world(), keys::Privacy, 1);
    setShown(PrivacyPanel, false);
    Isprivacy = false;
}

void MainMenuController::PolicyAccept() {
    front::writeInt(world(), keys::Privacy, 1);
    setShown(PrivacyPanel, false);
    Isprivacy = false;
}

// Privacy is left as stored, so a 0 brings the panel back at the next first tick. PolicyDecline
// takes this path too, which means a refusal is not remembered.
void MainMenuController::PrivacyToMainBack() {
    buttonClick();
    setAllShown(MainMenu, true);
    setShown(PrivacyPanel, false);
    Isprivacy = false;
}

void MainMenuController::PolicyDecline() {
    PrivacyToMainBack();
}

void MainMenuController::levelsToGamePlay() {
    buttonClick();
    if (Loading) Loading->load("GamePlay");
    if (AdsManager::instance) AdsManager::instance->showAd(adLocation::Loading);
}

void MainMenuController::ExitYes() {
    if (AppServices* app = world()->service<AppServices>()) app->quit();
}

void MainMenuController::ExitNo() {
    setShown(MainMenuHud, true);
    setShown(ExitPanel, false);
    // Re-arms the back key; if isback stayed set, onTick would not open the dialog again.
    isback = false;
}

}  // namespace wg
