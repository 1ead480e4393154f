#include "mission/text_typer.h"

namespace wg {

void TextTyper::describe(Describe<TextTyper>& d) {
    d.field("letterPause", &TextTyper::letterPause);
}

void TextTyper::onFirstTick() {
    textComp = object().get<TextLabel>();
    if (!textComp) return;
    objective_text = textComp->text;
    startRoutine(TypeText());
}

TimedRoutine TextTyper::TypeText() {
    message = objective_text;
    textComp->text.clear();
    for (char letter : message) {
        if (!textComp) co_return;
        textComp->text += letter;
        co_await seconds(letterPause);
    }
}

}  // namespace wg
