#pragma once
// AutoSoundPlay: plays `Clip1` at its first tick and `clip2` five seconds of game time later.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class AutoSoundPlay : public ScriptComponent {
  public:
    static void describe(Describe<AutoSoundPlay>& d);

    void onFirstTick() override;

  private:
    TimedRoutine PlayBoth();

    // Private, but set by the designer in the scene.
    Ref<AudioSource> Clip1;
    Ref<AudioSource> clip2;
};

}  // namespace wg
