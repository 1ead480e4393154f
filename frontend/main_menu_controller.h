#pragma once
// MainMenuController: the menu scene's switchboard. Switches between the main menu and the level
// selection, runs the privacy-policy panel, opens the exit dialog on the back key and plays the
// menu's click. One per menu scene, published in `instance`; a second one destroys its own object.
//
// Decisions: the privacy-policy address is the designer field PrivacyPolicyUrl. The screen
// switches announce the music cues MainMenu (first tick, LSToMain) and LevelSelection
// (mainToLevesNext, MainToLS) to the sound manager when there is one. The back key first presses
// the first of backButtons that is on screen (a store panel's own BACK), and only when none is
// does it open the exit dialog; a key held on after closing a panel opens nothing until released.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/button.h"
#include "platform/loading/scene_loader.h"

namespace wg {

class MainMenuController : public ScriptComponent {
  public:
    static inline Ref<MainMenuController> instance;

    Ref<SceneObject> ExitPanel;
    Ref<SceneObject> MainMenuHud;
    Ref<SceneObject> PrivacyPanel;
    std::vector<Ref<SceneObject>> MainMenu;
    std::vector<Ref<SceneObject>> levelsSelection;
    Ref<AudioSource> btnSound;
    Ref<SceneLoader> Loading;
    std::string PrivacyPolicyUrl = "https://wildguard.example/privacy";
    std::vector<Ref<Button>> backButtons;

    static void describe(Describe<MainMenuController>& d);

    void onCreate() override;
    void onFirstTick() override;
    void onTick() override;

    void buttonClick();
    void mainToLevesNext();
    void MainToLS();
    void LSToMain();
    void mainToPrivacyNext();
    void OpenPrivacyUrl();
    void PolicyAccept();
    void PrivacyToMainBack();
    void PolicyDecline();
    void levelsToGamePlay();
    void ExitYes();
    void ExitNo();

    // Read-only views of the private latches, for checks.
    bool exitDialogOpen() const { return isback; }
    bool privacyOpenedFromMenu() const { return Isprivacy; }
    bool backKeyBlocked() const { return ExitBlock; }

  private:
    bool isback = false;
    bool Isprivacy = false;
    bool ExitBlock = false;
    bool backKeyUsed_ = false;  // the back key pressed a panel's button and is still held
};

}  // namespace wg
