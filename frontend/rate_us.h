#pragma once
// RateUs: counts completed levels in the saved store and, at the third, asks once for a rating.
// Published in `instance` by the play scene's copy (the latest first tick wins).
//
// The store page it opens is the game's own, built from the one application id
// (engine/app/application_id.h) that the ad adapter reports as well.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class RateUs : public ScriptComponent {
  public:
    static inline Ref<RateUs> instance;

    Ref<SceneObject> RateUsPopup;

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
