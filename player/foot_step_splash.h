#pragma once
// FootStepSplash: the splash effects and sounds of the player's footsteps in water, one per foot.
// "Water" trigger checks set and clear IsSplash; the footstep hook (onFootstep, installed by
// registerPlayerScripts) plays them. Published in `instance` at its first tick.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class FootStepSplash : public ScriptComponent {
  public:
    static inline Ref<FootStepSplash> instance;

    std::vector<Ref<SceneObject>> splash;
    std::vector<Ref<AudioSource>> splashSound;
    bool IsSplash = false;

    static void describe(Describe<FootStepSplash>& d);

    void onFirstTick() override;

    // The footstep hook: after the kit has played the step sound of `footIndex`, while IsSplash, logs
    // "yes", plays the foot's splash effect (with its children's) and its splash sound. An index
    // beyond a list, or an empty entry, skips that part.
    static void onFootstep(SceneObject& character, int footIndex);
};

}  // namespace wg
