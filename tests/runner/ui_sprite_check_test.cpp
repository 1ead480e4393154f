// An interface picture that names no PNG file is reported by the check, not found missing in play.
#include "app/commands/ui_sprite_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenario/temp_dir.h"
#include "engine/components/engine_components.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// Plants a small assets folder, puts one Image sprite path into a scene file there and runs
// checkUiSprites over the folder. Each table row pairs a sprite path with the error expected for
// it, and the builder below pastes the path unescaped into the JSON, so a path holding a quote or
// backslash would change the scene text itself. The registry is filled before the loop, since the
// options given to every check point to it.
std::string sceneWithPicture(const std::string& sprite) {
    return R"({"objects": [{"name": "Canvas", "children": [{"name": "Picture", "components": [{"type": "Image",
        "fields": {"rect": [0, 0, 64, 64], "sprite": ")" +
           sprite + R"("}}]}]}]})";
}

TEST(UiSpriteCheck, ASpriteMustNameAPngBelowTheAssets) {
    const struct {
        std::string sprite;
        std::string error;  // empty: no error
    } cases[] = {
        {"textures/levels/level01.png", ""},
        {"", ""},  // a plain rectangle
        {"textures/levels/level99.png",
         "scenes/Menu.json: /Canvas/Picture: Image.sprite: no picture \"textures/levels/level99.png\" below "
         "the "
         "assets folder"},
        {"textures/levels/level01.jpg",
         "\"textures/levels/level01.jpg\" is not a .png path below the assets folder"},
        {"../outside.png", "\"../outside.png\" is not a .png path below the assets folder"},
        {"textures/levels", "is not a .png path"},
    };
    // Declared outside the loop because options keeps a bare pointer to it; it has to outlive
    // every check.
    TypeRegistry registry;
    registerEngineComponents(registry);
    SceneFileOptions options;
    options.registry = &registry;
    for (const auto& c : cases) {
        // A new folder for each row, so no file or scene of an earlier row can affect the next.
        TempDir dir;
        fs::path root(dir.path());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "textures" / "levels");
        // Found, not decoded: the check reads no picture.
        std::ofstream(root / "textures" / "levels" / "level01.png") << "not decoded";
        // The .jpg really exists, so its row shows the extension being refused rather than a
        // missing file.
        std::ofstream(root / "textures" / "levels" / "level01.jpg") << "not decoded";
        // Seen from scenes/ or textures/, "../outside.png" would lead to this file; the row still
        // expects the path to be refused for its form.
        std::ofstream(root / "outside.png") << "not decoded";
        std::ofstream(root / "scenes" / "Menu.json") << sceneWithPicture(c.sprite);
        std::vector<std::string> errors = checkUiSprites(dir.path(), options);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << c.sprite << ": " << errors.front();
            continue;
        }
        // Stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.sprite;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace wg
