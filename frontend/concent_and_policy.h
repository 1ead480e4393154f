#pragma once
// ConcentAndPolicy: the ad-consent panel. Stores the player's answer under "ConsentSet" and asks the
// ad network adapter to initialise; an answer already stored (whatever its value) skips the panel.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class ConcentAndPolicy : public ScriptComponent {
  public:
    Ref<SceneObject> consentPanel;
    Ref<SceneObject> privacyPanel;

    static void describe(Describe<ConcentAndPolicy>& d);

    void onFirstTick() override;

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

  private:
    void answer(int consent);
};

}  // namespace wg
