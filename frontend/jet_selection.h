#pragma once
// JetSelection: the jet showroom. Jets cost no coins: one can be unlocked once "Level_Number" is
// 5 or more, behind a confirmation panel. Ownership ("BuyItem_" i) and the selected index
// ("EquipedItem") are the vehicle store's keys.
//
// Decisions: as in the vehicle store, the panel works on min(Items, ModelSpecs length) jets, and
// showing selectedButton and Play is left to the scene's bindings. Each activation announces the
// Store music cue. While the confirmation or the refusal is open, browsing, unlocking and
// selecting are blocked (their buttons are not interactable and the operations do nothing), and
// Yes unlocks only the jet that the confirmation was opened for, with the level checked again.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "platform/loading/scene_loader.h"

namespace wg {

struct SelectedModelCharacteristics {
    glm::vec3 itemPos{0.0f};

    static void describe(Describe<SelectedModelCharacteristics>& d) {
        d.field("itemPos", &SelectedModelCharacteristics::itemPos);
    }
};

class JetSelection : public ScriptComponent {
  public:
    static constexpr int kUnlockLevel = 5;

    Ref<SceneObject> buyButton;
    Ref<SceneObject> selectButton;
    Ref<SceneObject> selectedButton;
    Ref<SceneObject> NECMessage;
    Ref<SceneObject> ConfirmBuy;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> previousButton;
    Ref<SceneObject> hud;
    Ref<Camera> StoreCamera;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};
    Ref<SceneLoader> Loading;
    std::vector<SelectedModelCharacteristics> ModelSpecs;
    int arrayIndex = 0;
    int Items = 0;
    Ref<Button> Play;

    static void describe(Describe<JetSelection>& d);

    void onActivate() override;
    void onTick() override;

    void Next();
    void Previous();
    void Buy();
    void Yes();
    void No();
    void OKButton();
    void Select();
    void BtnSoundControl();

  private:
    int count() const;
    bool owned(int index) const;
    bool asking() const;
    bool unlockAllowed() const;
    void showNotOwned();
    void setBrowsingInteractable();
    void hidePlay();

    int askedIndex_ = -1;  // the jet the open confirmation is about
};

}  // namespace wg
