#include "mission/text_typer.h"

namespace wg {

namespace {

// The length of the UTF-8 character that starts at `at`: one byte for ASCII and for any byte
// that does not start a well-formed sequence (so a broken text is still typed, byte by byte).
size_t characterLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (lead >= 0xF5 || at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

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
    for (size_t at = 0; at < message.size();) {
        if (!textComp) co_return;
        const size_t length = characterLength(message, at);
        textComp->text.append(message, at, length);
        at += length;
        co_await seconds(letterPause);
    }
}

}  // namespace wg
