// The typewriter label: the scene's text is cleared and typed back, one letter per pause of game
// time, and the typing ends with its object.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text_label.h"
#include "mission/text_typer.h"

namespace wg {
namespace {

struct Typer : ::testing::Test {
    World world;
    SceneObject* host = world.createObject("Objective");
    TextLabel* label = host->add<TextLabel>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60);
    }
};

TEST_F(Typer, TypesTheDesignersTextOneLetterPerPause) {
    label->text = "Go";
    auto* typer = host->add<TextTyper>();
    typer->letterPause = 0.5f;
    run(1);
    EXPECT_EQ(label->text, "G");
    world.time().setTimeScale(0);
    run(60);
    EXPECT_EQ(label->text, "G");
    world.time().setTimeScale(1);
    run(30);
    EXPECT_EQ(label->text, "Go");
}

TEST_F(Typer, TypesWholeCharactersNotBytes) {
    // Two-, three- and four-byte characters, and a stray continuation byte typed on its own.
    label->text = "\xC3\xA9\xE2\x80\x9Cx\xF0\x9F\x90\xBA\x80";
    host->add<TextTyper>()->letterPause = 0.5f;
    const char* typed[] = {"\xC3\xA9", "\xC3\xA9\xE2\x80\x9C", "\xC3\xA9\xE2\x80\x9Cx",
                           "\xC3\xA9\xE2\x80\x9Cx\xF0\x9F\x90\xBA",
                           "\xC3\xA9\xE2\x80\x9Cx\xF0\x9F\x90\xBA\x80"};
    run(1);
    for (const char* text : typed) {
        EXPECT_EQ(label->text, text);
        run(30);
    }
}

TEST_F(Typer, HidingTheObjectStopsTheTyping) {
    label->text = "Find";
    host->add<TextTyper>()->letterPause = 0.5f;
    run(1);
    host->setActive(false);
    run(120);
    EXPECT_EQ(label->text, "F");
}

}  // namespace
}  // namespace wg
