// The inspector's edits: a field is written from its scene-file form, refused with the scene
// file's own message when that form is wrong; and an input script reaches it with `inspect`.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include "app/desktop/view/input_script.h"
#include "app/desktop/window/live_editor.h"
#include "app/game.h"
#include "app/scenario/temp_dir.h"
#include "engine/reflect/registry.h"

namespace wg {
namespace {

// Edits one component field of a running scene through the inspector and reads it back by
// reflection: a good value lands and is logged, while each refused one returns a message and
// leaves the field alone. The second test stays on the parsing side, where an `inspect` line
// becomes a step with a path, a type, a field and a value, and needs no world.
TEST(InspectorEdit, WritesAFieldAsTheSceneFileWritesItOrSaysWhy) {
    TempDir dir;
    Game game(GameConfig{WG_ASSETS_DIR, dir.path() + "/s.db", 1, 60});
    ASSERT_TRUE(game.world().loadSceneNow("Demo"));
    World& world = game.world();
    const TypeInfo* counter = TypeRegistry::global().find("DemoCounter");
    ASSERT_NE(counter, nullptr);
    // Looks the component up afresh on each call, so it shows what the world holds now, not what
    // setField claimed. With no such component it gives a null Json, which cannot equal 7.
    auto presses = [&] {
        SceneObject* o = world.findPath("/Counter");
        for (auto& c : o->components())
            if (counter->isInstance(c.get())) return counter->writeField(c.get(), "Presses");
        return Json();
    };

    // An empty string means the edit was made; other text is the reason it was not.
    EXPECT_EQ(LiveEditor::setField(world, "/Counter", "DemoCounter", "Presses", "7"), "");
    EXPECT_EQ(presses(), Json(7));
    EXPECT_TRUE(world.log().contains("inspector: /Counter#DemoCounter Presses = 7"));

    // Each row is wrong in one place only, so its message shows which check stopped it. The last
    // two differ: seven is not JSON at all, while "seven" in quotes parses and is refused by the
    // field itself.
    const struct {
        const char* path;
        const char* type;
        const char* field;
        const char* value;
        const char* said;
    } refused[] = {
        {"/Nowhere", "DemoCounter", "Presses", "1", "no object at /Nowhere"},
        {"/Counter", "NoSuchType", "Presses", "1", "no component type NoSuchType"},
        {"/Counter", "DemoCounter", "Pressed", "1", "no field Pressed on DemoCounter"},
        {"/Canvas", "DemoCounter", "Presses", "1", "no DemoCounter on /Canvas"},
        {"/Counter", "DemoCounter", "Presses", "seven", "is not a value as a scene file writes one"},
        {"/Counter", "DemoCounter", "Presses", "\"seven\"", "/Counter#DemoCounter.Presses: "},
    };
    for (const auto& r : refused) {
        std::string error = LiveEditor::setField(world, r.path, r.type, r.field, r.value);
        EXPECT_NE(error.find(r.said), std::string::npos) << error;
    }
    EXPECT_EQ(presses(), Json(7)) << "a refused value leaves the field as it was";
}

TEST(InspectorEdit, AnInputScriptSetsAFieldWithAValueOfManyWords) {
    InputScript s = parseInputScript(
        "key tap F1\n"
        "inspect /Sun Light color [1, 0.5, 0, 1]\n"
        "inspect /Sun Light\n",
        "i.input");
    // The first two lines are good; only the third, which stops after the type, is counted.
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], "i.input:3: inspect takes an object path, a component type, a field and a value");
    ASSERT_EQ(s.steps.size(), 0u) << "a script with a bad line keeps no steps";
    s = parseInputScript("inspect /Sun Light color [1, 0.5, 0, 1]\n", "i.input");
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].kind, InputStep::Kind::Inspect);
    EXPECT_EQ(s.steps[0].target, "/Sun");
    // Type and field take one word each and the rest of the line is the value, so its spaces do
    // not split it.
    EXPECT_EQ(s.steps[0].expected, (std::vector<std::string>{"Light", "color", "[1, 0.5, 0, 1]"}));
}

}  // namespace
}  // namespace wg
#endif
