#pragma once
// RateUs: counts completed levels in the saved store and, at the third, asks once for a rating.
// Published in `instance` by the play scene's copy (the latest first tick wins).
//
// The store page's address is the designer's `RateUsUrl` setting.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class RateUs : public ScriptComponent {
  public:
    static inline Ref<RateUs> instance;

    Ref<SceneObject> RateUsPopup;
    std::string RateUsUrl = "market://details?id=com.wildguard.game";

    static void describe(Describe<RateUs>& d);

    void onFirstTick() override;

    void RateUsCounter();
    void Yes();
    void No();

  private:
    void answered();

    bool isOnce = false;
};

}  // namespace wg
