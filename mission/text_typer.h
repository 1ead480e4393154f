#pragma once
// TextTyper: types its label's text one character (one UTF-8 code point) per `letterPause`
// seconds of game time.
//
// The text typed is the one the label carries in the scene (the designer's objective): the first
// tick takes it into `objective_text`, clears the label and types it back. A label left empty in
// the scene stays empty.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text_label.h"

namespace wg {

class TextTyper : public ScriptComponent {
  public:
    float letterPause = 0.1f;

    static void describe(Describe<TextTyper>& d);

    void onFirstTick() override;

    // The whole objective being typed; empty before the first tick.
    const std::string& objectiveText() const { return message; }

  private:
    TimedRoutine TypeText();

    std::string message;
    Ref<TextLabel> textComp;
    std::string objective_text;
};

}  // namespace wg
