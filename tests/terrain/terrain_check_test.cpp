// The check of the terrains the scenes and prefabs name: a height map that is missing or of the
// wrong kind, and a generated field that cannot be a grid, are each reported with their file.
#include "engine/terrain/terrain_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/reflect/registry.h"
#include "engine/terrain/register_terrain.h"
#include "tests/terrain/png_fixture.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// Gives a test its own assets folder on disk and a registry that knows the terrain components,
// which are the two things the check is handed. The constructor makes the subfolders the write
// helpers need, and the destructor removes the whole tree.
class TerrainCheckTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    TerrainCheckTest() : dir(fs::temp_directory_path() / ("wg_terrain_check_" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        fs::create_directories(dir / "textures");
        registerTerrainComponents(registry);
    }
    ~TerrainCheckTest() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check opens the file.
    void write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }
    void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The fields text is pasted between the braces unchanged, so it has to be ready JSON members
    // such as "octaves": 0.
    static std::string terrain(const std::string& name, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Terrain", "fields": {)" + fields +
               "}}]}";
    }

    fs::path dir;
    TypeRegistry registry;
};

TEST_F(TerrainCheckTest, EveryTerrainOfScenesAndPrefabsIsBuilt) {
    writeBytes("textures/good.png", terrain_test::png(3, 3, 16, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    writeBytes("textures/colour.png", terrain_test::png(2, 2, 8, 2, std::vector<int>(12, 9)));
    write("scenes/Hills.json", R"({"objects": [)" +
                                   terrain("Good", R"("heightMap": "textures/good.png", "resolution": 3)") +
                                   ", " + terrain("Missing", R"("heightMap": "textures/none.png")") + ", " +
                                   terrain("Colour", R"("heightMap": "textures/colour.png")") + "]}");
    write("prefabs/Dune.json", terrain("Dune", R"("profile": "noise", "octaves": 0)"));
    write("scenes/Broken.json", "{ not json");  // reported by the scene check, skipped here
    SceneFileOptions options;
    options.registry = &registry;
    const std::vector<std::string> errors = checkTerrainAssets(dir.string(), options);
    // Four terrains are named and one is sound, which leaves three errors: the scene's in object
    // order, then the prefab's. The count is asserted because the lines below index into the list.
    ASSERT_EQ(errors.size(), 3u);
    // rfind from position 0 can match only at the start, so this compares a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(
        errors[0].rfind("scenes/Hills.json: Terrain on /Missing: textures/none.png: field 'heightMap': the "
                        "file cannot be opened",
                        0),
        0u)
        << errors[0];
    EXPECT_EQ(
        errors[1].rfind("scenes/Hills.json: Terrain on /Colour: textures/colour.png: field 'heightMap': "
                        "must be a 16-bit greyscale PNG",
                        0),
        0u)
        << errors[1];
    EXPECT_EQ(errors[2].rfind("prefabs/Dune.json: Terrain on /Dune: field 'octaves'", 0), 0u) << errors[2];
}

}  // namespace
}  // namespace wg
