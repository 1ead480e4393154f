// Every scene the game names must have its file, or play waits for ever on a scene that never comes.
#include "app/commands/scene_references.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenario/temp_dir.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// An assets folder with the scenes the scripts load by name, plus the files given.
struct Assets {
    // Has to live as long as the struct, since write, remove and the check itself all go through
    // its path.
    TempDir dir;
    explicit Assets(const std::vector<std::pair<std::string, std::string>>& files) {
        // An ofstream does not create folders, and a write into one that is not there would fail
        // without a word.
        fs::create_directories(fs::path(dir.path()) / "scenes");
        fs::create_directories(fs::path(dir.path()) / "prefabs");
        // With these three in place, an error in a test can only come from the files that the test
        // adds or removes.
        for (const char* name : {"MainMenu", "GamePlay", "LevelSelection"})
            write("scenes/" + std::string(name) + ".json", "{}");
        for (const auto& [file, text] : files) write(file, text);
    }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the file is closed and its text written out by the end of
        // the statement, before the check reads it.
        std::ofstream(fs::path(dir.path()) / file) << text;
    }
    void remove(const std::string& file) { fs::remove(fs::path(dir.path()) / file); }
};

// A scene with a button whose click asks the scene loader for a scene.
std::string sceneWithButtonLoading(const std::string& argJson) {
    // The argument is pasted in as raw JSON, so a scene name needs its own quotes: "\"Store\""
    // gives a text, "3" a number. The first event calls another method on another target, and must
    // not be taken for a scene load.
    return R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "Button",
        "fields": {"onClick": [{"target": "/Menu#MainMenuController", "method": "buttonClick"},
                               {"target": "/Loader#SceneLoader", "method": "Load", "arg": )" +
           argJson + R"(}]}}]}]}]})";
}

TEST(SceneReferences, EveryNamedSceneMustHaveItsFile) {
    // Prefabs are searched as well as scenes. A name with a path in it, such as ../x, is treated
    // like a number: no scene name at all, not a file to look for.
    const struct {
        const char* file;
        std::string text;
        const char* error;  // empty: no error
    } cases[] = {
        {"scenes/Menu.json", sceneWithButtonLoading("\"Store\""), ""},
        {"scenes/Menu.json", sceneWithButtonLoading("\"Garage\""),
         "scenes/Menu.json: /Canvas/Play: an event calls SceneLoader.Load for scene \"Garage\", which has no "
         "file "
         "scenes/Garage.json"},
        {"prefabs/Panel.json", sceneWithButtonLoading("\"Garage\""),
         "prefabs/Panel.json: /Canvas/Play: an event"},
        {"scenes/Menu.json", sceneWithButtonLoading("\"../x\""), "SceneLoader.Load without a scene name"},
        {"scenes/Menu.json", sceneWithButtonLoading("3"), "without a scene name"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so no file is left over from the one before. Store.json is
        // there in all of them, which is why Store passes and Garage does not.
        Assets assets({{"scenes/Store.json", "{}"}, {c.file, c.text}});
        std::vector<std::string> errors = checkSceneReferences(assets.dir.path());
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            // With no errors there is no errors[0] to look at below.
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(SceneReferences, TheScenesTheScriptsLoadByNameMustExist) {
    Assets assets({});
    EXPECT_TRUE(checkSceneReferences(assets.dir.path()).empty());
    // No file left in the folder mentions MainMenu, so the error has to come from the check's own
    // knowledge of the names that the scripts load.
    assets.remove("scenes/MainMenu.json");
    std::vector<std::string> errors = checkSceneReferences(assets.dir.path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "scenes/MainMenu.json: missing, and the game loads scene \"MainMenu\" by name");
}

}  // namespace
}  // namespace wg
