// The inspector's Save: the ranger's speed, edited in the running level, goes back into the prefab
// that decides it, and nothing else of the game's files changes; the next run reads the new speed.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/view/input_script.h"
#include "app/desktop/window/live_editor.h"
#include "app/game.h"
#include "app/scenario/temp_dir.h"
#include "engine/reflect/registry.h"
#include "tests/support/test_files.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

using test_files::readFile;

// Saves an inspector edit from a running level into a copy of the assets, then compares files to
// show that a single number in one prefab moved. A second game started from the copy reads the
// result through fieldOf, which finds a field by object path and type name and gives a null Json
// when the type, object or component is not there. The last test takes the save and shapes steps
// from script text, and runs the shapes steps on an inspector.
Json fieldOf(World& world, const std::string& path, const std::string& type, const std::string& field) {
    const TypeInfo* t = TypeRegistry::global().find(type);
    SceneObject* o = world.findPath(path);
    if (!t || !o) return Json();
    for (auto& c : o->components())
        if (t->isInstance(c.get())) return t->writeField(c.get(), field);
    return Json();
}

constexpr const char* kRanger = "/LevelParent/Level1/Player";

TEST(InspectorSave, TheRangersSpeedGoesIntoHisPrefabAndNothingElseChanges) {
    TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    // Saving writes into the assets folder, so the game works on a copy and the original stays
    // untouched as the reference for the comparisons below.
    fs::copy(WG_ASSETS_DIR, assets, fs::copy_options::recursive);
    {
        // The inner block ends this game before the files are compared and before the second game
        // starts on the same folder.
        Game game(GameConfig{assets.string(), dir.path() + "/s.db", 1, 60});
        World& world = game.world();
        ASSERT_TRUE(world.loadSceneNow("GamePlay"));
        LiveEditor inspector;
        // The inspector is told of the copy separately from the game; this has to come before the
        // first save.
        inspector.setAssetsDir(assets.string());
        EXPECT_EQ(inspector.save(world, kRanger), "") << "nothing edited, nothing to save";
        ASSERT_EQ(inspector.edit(world, kRanger, "RigidbodyCharacter", "moveSpeed", "10"), "");
        // The edit alone changes the running level and marks the object; the mark goes once the
        // save has succeeded.
        EXPECT_TRUE(inspector.unsaved(kRanger));
        ASSERT_EQ(inspector.save(world, kRanger), "");
        EXPECT_FALSE(inspector.unsaved(kRanger));
        EXPECT_TRUE(world.log().contains(
            "inspector: saved /LevelParent/Level1/Player#RigidbodyCharacter moveSpeed to prefabs/Ranger.json"));
    }
    // The prefab differs in that one number; every other file is as it was.
    const std::string before = readFile(fs::path(WG_ASSETS_DIR) / "prefabs/Ranger.json");
    // The type line is part of the search text because another component, ThirdPersonPlayer, has a
    // moveSpeed of 4 as well. The match relies on the prefab's exact indentation and on moveSpeed
    // being the first field.
    const std::string field = "\"type\": \"RigidbodyCharacter\",\n      \"fields\": {\n        \"moveSpeed\": ";
    size_t at = before.find(field + "4\n");
    ASSERT_NE(at, std::string::npos);
    std::string expected = before;
    // One character, the 4, makes way for two, so the expected file is a byte longer and otherwise
    // identical, layout included.
    expected.replace(at + field.size(), 1, "10");
    EXPECT_EQ(readFile(assets / "prefabs/Ranger.json"), expected);
    for (const auto& entry : fs::recursive_directory_iterator(WG_ASSETS_DIR)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), WG_ASSETS_DIR);
        if (relative == "prefabs/Ranger.json") continue;
        EXPECT_EQ(readFile(assets / relative), readFile(entry.path())) << relative;
    }
    // Read again, the ranger walks at 10 and the rest of him is as before.
    Game again(GameConfig{assets.string(), dir.path() + "/s2.db", 1, 60});
    ASSERT_TRUE(again.world().loadSceneNow("GamePlay"));
    EXPECT_EQ(fieldOf(again.world(), kRanger, "RigidbodyCharacter", "moveSpeed"), Json(10.0f));
    // Same field name and same old value on another component: still 4, so the save went by
    // component type and not by name alone.
    EXPECT_EQ(fieldOf(again.world(), kRanger, "ThirdPersonPlayer", "moveSpeed"), Json(4.0f));
}

TEST(InspectorSave, AnInputScriptSavesAndSwitchesTheDebugShapes) {
    InputScript s = parseInputScript(
        "inspect save /LevelParent/Level1/Player\n"
        "inspect shapes colliders paths\n"
        "inspect shapes\n",
        "i.input");
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].phase, "save");
    EXPECT_EQ(s.steps[0].target, kRanger);
    EXPECT_EQ(s.steps[1].phase, "shapes");
    EXPECT_EQ(s.steps[1].expected, (std::vector<std::string>{"colliders", "paths"}));
    // A bare `inspect shapes` is a valid line with an empty list, not an error.
    EXPECT_TRUE(s.steps[2].expected.empty());

    // An object path starts with a slash, so Player alone is refused with the same words as no
    // path at all.
    const struct {
        const char* line;
        const char* said;
    } refused[] = {
        {"inspect save Player", "i.input:1: inspect save takes an object path"},
        {"inspect save", "i.input:1: inspect save takes an object path"},
        {"inspect shapes lava", "i.input:1: inspect shapes takes colliders, triggers, navmesh or paths, not \"lava\""},
    };
    for (const auto& r : refused) {
        InputScript bad = parseInputScript(r.line, "i.input");
        ASSERT_EQ(bad.errors.size(), 1u) << r.line;
        EXPECT_EQ(bad.errors[0], r.said);
    }

    // An empty world is enough here, as switching shapes looks up no object.
    World world;
    LiveEditor inspector;
    // Steps are refused while the inspector is closed, which is how it starts, so a script has to
    // open it first.
    EXPECT_EQ(inspector.runStep(world, s.steps[1]), "the inspector is closed (F1 opens it)");
    inspector.toggle();
    EXPECT_EQ(inspector.runStep(world, s.steps[1]), "");
    EXPECT_TRUE(inspector.shapes().colliders && inspector.shapes().agentPaths);
    // Only the shapes named in the step are on.
    EXPECT_FALSE(inspector.shapes().triggers || inspector.shapes().navMesh);
    EXPECT_EQ(inspector.runStep(world, s.steps[2]), "");
    // The list replaces the earlier choice and does not add to it, so an empty one switches off
    // colliders and paths.
    EXPECT_FALSE(inspector.shapes().any());
}

}  // namespace
}  // namespace wg
#endif
