/*
 * Runs a text effect and a scene timer as two routines that do not wait for each other. The text
 * must be set before they start, because the typewriter copies it after its first pause.
 */
#include "frontend/splash.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

void Splash::describe(Describe<Splash>& d) {
    d.field("letterPause", &Splash::letterPause);
    d.field("sound", &Splash::sound);
    d.field("textComp", &Splash::textComp);
    d.field("SceneTime", &Splash::SceneTime);
}

void Splash::onFirstTick() {
    world()->time().setTimeScale(1.0f);
    // This replaces any source set from the scene file with the one on this object, or with none.
    sound = object().get<AudioSource>();
    objective_text = " LOADING\nPLEASE WAIT\n...";
    startRoutine(sceneTimer());
    startRoutine(typewriter());
}

TimedRoutine Splash::sceneTimer() {
    co_await seconds(SceneTime);
    world()->loadScene("MainMenu");
}

TimedRoutine Splash::typewriter() {
    co_await seconds(0.2);
    message = objective_text;
    if (textComp) textComp->text.clear();
    // Spaces and line breaks take a step too: 24 characters at the default 0.1 s put the last one
    // up about 2.5 s after the start.
    for (char letter : message) {
        if (textComp) textComp->text += letter;
        if (sound) sound->play();
        co_await seconds(letterPause);
    }
}

}  // namespace wg
