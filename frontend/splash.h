#pragma once
// Splash: types the loading text into a label, one click per letter, and after SceneTime seconds
// loads "MainMenu" directly (no loading screen). Both run as routines side by side, so a short
// SceneTime replaces the splash before the text is complete.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text_label.h"

namespace wg {

class Splash : public ScriptComponent {
  public:
    float letterPause = 0.1f;
    Ref<AudioSource> sound;
    Ref<TextLabel> textComp;
    float SceneTime = 0.0f;

    static void describe(Describe<Splash>& d);

    void onFirstTick() override;

  private:
    TimedRoutine sceneTimer();
    TimedRoutine typewriter();

    std::string objective_text;
    std::string message;
};

}  // namespace wg
