/*
 * Checks that scenes, prefabs and terrain dressing which name a wrong model, clip, material or
 * image are reported with the file, the object's path and the field. The fixture builds a
 * temporary assets folder; check wraps JSON objects in a scene, parses it against the registry and
 * hands the result to checkSceneModels. Parsing has to succeed, so the faults under test are not
 * parse errors. checkModelAssets is tried on scene and prefab files written to the folder instead.
 * Component types must be registered before text that uses them is parsed.
 */
#include "engine/model/scene_models.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/components/engine_components.h"
#include "engine/terrain/register_terrain.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// A scratch assets folder with the project's test models and one broken model.
class SceneModelsTest : public ::testing::Test {
  protected:
    // Runs before each test on a new fixture object, so registered types do not carry over from
    // one test to the next. copy_file without options does not overwrite, so the models must not
    // be in the folder yet. The crate goes into props to cover a model path with a subfolder.
    void SetUp() override {
        registerEngineComponents(registry);
        dir = fs::temp_directory_path() / ("wg_scene_models_" + std::to_string(::getpid()));
        fs::create_directories(dir / "models" / "props");
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        fs::path source = fs::path(WG_ASSETS_DIR) / "models";
        fs::copy_file(source / "test_figure.glb", dir / "models" / "test_figure.glb");
        fs::copy_file(source / "test_crate.glb", dir / "models" / "props" / "crate.glb");
        write("models/broken.glb", "glTF\x02\x00\x00\x00\xff\x00\x00\x00");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The folder of rel must exist already, since an ofstream creates files but not directories.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }

    // objects is the inside of a JSON array. scenes/Test.json is never written to disk: the text
    // is parsed directly, and the name reappears at the start of the messages.
    std::vector<std::string> check(const std::string& objects) {
        SceneFileOptions options;
        options.registry = &registry;
        SceneFileResult r =
            parseSceneText("{\"objects\": [" + objects + "]}", "scenes/Test.json", dir.string(), options);
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        // A fresh cache for each call, so no case can lean on a model read by an earlier one.
        ModelCache cache;
        return checkSceneModels(r.roots, "scenes/Test.json", dir.string(), cache);
    }

    TypeRegistry registry;
    fs::path dir;
};

// fields is the inside of a JSON object, without its braces, so a caller can pass several fields
// at once.
std::string renderer(const std::string& fields) {
    return R"({"type": "MeshRenderer", "fields": {)" + fields + "}}";
}

// A figure: the animation controller on the root, the model drawn by its child.
std::string figure(const std::string& clip, const std::string& model = R"("model": "test_figure.glb")") {
    // The clip goes into states[1], while states[0] keeps idle, which the figure has. Clip faults
    // are thus named at /Ranger, in AnimParams.states[1], and model faults at /Ranger/Body, where
    // the renderer sits.
    return R"({"name": "Ranger", "components": [{"type": "AnimParams", "fields": {"states": [
               {"name": "Idle", "clip": "idle"}, {"name": "Moving", "clip": ")" +
           clip + R"("}]}}],
             "children": [{"name": "Body", "components": [)" +
           renderer(model) + "]}]}";
}

// Scenes name a model relative to models/, and the messages give its file with that folder in
// front. A model that is absent or does not read has no clips to compare with, and its own fault
// must stay the single error: the ghost.glb case asks for walk too and must not add a second
// message.
TEST_F(SceneModelsTest, EachFaultOfAModelOrClipIsNamedByFileObjectAndField) {
    struct Case {
        const char* name;
        std::string objects;
        std::string expected;  // empty: no error
    };
    const Case cases[] = {
        {"a figure whose states name its clips", figure("walk"), ""},
        {"a prop in a subfolder, its material overridden",
         R"({"name": "Crate", "components": [)" +
             renderer(
                 R"("model": "props/crate.glb", "materialOverrides": [{"name": "Frame", "color": [1, 0, 0, 1]}])") +
             "]}",
         ""},
        {"primitives alone are never asked for clips",
         R"({"name": "Box", "components": [{"type": "AnimParams", "fields": {"states": [{"name": "A", "clip": "Run"}]}},
            {"type": "MeshRenderer"}]})",
         ""},
        {"a clip the model lacks", figure("Run"),
         "scenes/Test.json: /Ranger: AnimParams.states[1].clip: no clip \"Run\" in models/test_figure.glb "
         "(its clips: idle, walk)"},
        {"a model that is not there", figure("walk", R"("model": "ghost.glb")"),
         "scenes/Test.json: /Ranger/Body: MeshRenderer.model: no model \"ghost.glb\" (models/ghost.glb not "
         "found)"},
        {"a model path out of the models folder", figure("walk", R"("model": "../scenes/x.glb")"),
         "/Ranger/Body: MeshRenderer.model: \"../scenes/x.glb\" is not a .glb path below models/"},
        {"a model that does not read", figure("walk", R"("model": "broken.glb")"),
         "/Ranger/Body: MeshRenderer.model: models/broken.glb: truncated"},
        {"an override of a material the model lacks",
         R"({"name": "Crate", "components": [)" +
             renderer(R"("model": "props/crate.glb", "materialOverrides": [{"name": "Steel"}])") + "]}",
         "/Crate: MeshRenderer.materialOverrides[0].name: no material \"Steel\" in models/props/crate.glb "
         "(its materials: "
         "Planks, Frame)"},
        {"a material beside a model, which the model never draws",
         R"({"name": "Crate", "components": [)" +
             renderer(R"("model": "props/crate.glb", "material": {"color": [1, 0, 0, 1]})") + "]}",
         "/Crate: MeshRenderer.material: a renderer that draws a model takes its look from the model; "
         "recolour it with materialOverrides"},
        {"an override without a model",
         R"({"name": "Box", "components": [)" + renderer(R"("materialOverrides": [{"name": "Frame"}])") +
             "]}",
         "/Box: MeshRenderer.materialOverrides: only a model's materials can be overridden"},
        {"a clip player's clip the model lacks",
         R"({"name": "Flag", "components": [{"type": "ClipPlayer", "fields": {"clips": ["idle", "wave"]}},)" +
             renderer(R"("model": "test_figure.glb")") + "]}",
         "/Flag: ClipPlayer.clips[1]: no clip \"wave\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors = check(c.objects);
        if (c.expected.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            // There is no errors[0] to look at here, so the checks below must be skipped.
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors.back());
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(SceneModelsTest, EveryScenePrefabAndTheirModelsAreChecked) {
    write("scenes/Yard.json", R"({"objects": [{"name": "Crate", "components": [)" +
                                  renderer(R"("model": "missing.glb")") + "]}]}");
    // A prefab file is a single object, without the objects array that a scene has.
    write("prefabs/Walker.json", figure("Run"));
    write("scenes/Broken.json", "{ not json");  // reported by the scene check, skipped here
    SceneFileOptions options;
    options.registry = &registry;
    std::vector<std::string> errors = checkModelAssets(dir.string(), options);
    // One fault from each readable file. The scene's comes before the prefab's, so the order of
    // the entries is part of the test.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("scenes/Yard.json: /Crate: MeshRenderer.model: no model \"missing.glb\"", 0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("prefabs/Walker.json: /Ranger: AnimParams.states[1].clip: no clip \"Run\"", 0),
              0u)
        << errors[1];
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

TEST_F(SceneModelsTest, AnOverridesImageMustBeThere) {
    fs::create_directories(dir / "textures");
    write("textures/painted.png", "found, not decoded");
    const std::string frame = R"("name": "Frame")";
    // All three overrides name the same material, which is no fault in itself. The first image is
    // plain text in a .png file and passes, since its presence is enough; the second is absent;
    // the third climbs out with .. and is refused for its path, not as missing.
    auto errors = check(R"({"name": "Crate", "components": [)" +
                        renderer(R"("model": "props/crate.glb", "materialOverrides": [
                            {)" + frame + R"(, "mainTexture": "textures/painted.png"},
                            {)" + frame + R"(, "mainTexture": "textures/none.png"},
                            {)" + frame + R"(, "mainTexture": "../painted.png"}])") + "]}");
    ASSERT_EQ(errors.size(), 2u) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], "scenes/Test.json: /Crate: MeshRenderer.materialOverrides[1].mainTexture: no image "
                         "\"textures/none.png\" below the assets folder");
    EXPECT_EQ(errors[1], "scenes/Test.json: /Crate: MeshRenderer.materialOverrides[2].mainTexture: "
                         "\"../painted.png\" is not a .png or .jpg path below the assets folder");
}

// A terrain's dressing names models as renderers do: each layer's must be there and read.
TEST_F(SceneModelsTest, ATerrainsDressingModelsAreChecked) {
    // Must come before check, which parses the Terrain component by means of this registry.
    registerTerrainComponents(registry);
    // Layer 0 is sound and gives no error, so the errors start at dressing[1]: a model that does
    // not read, one that is absent and a layer without a model, in the order of the layers.
    auto errors = check(R"({"name": "Ground", "components": [{"type": "Terrain", "fields": {"dressing": [
        {"model": "props/crate.glb", "density": 1}, {"model": "broken.glb", "density": 1},
        {"model": "trees/none.glb", "density": 1}, {"density": 1}]}}]})");
    ASSERT_EQ(errors.size(), 3u);
    // Compares the start only, as the rest is the model reader's own message.
    EXPECT_EQ(errors[0].rfind("scenes/Test.json: /Ground: Terrain.dressing[1].model: models/broken.glb: ", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1], "scenes/Test.json: /Ground: Terrain.dressing[2].model: no model \"trees/none.glb\" "
                         "(models/trees/none.glb not found)");
    EXPECT_EQ(errors[2], "scenes/Test.json: /Ground: Terrain.dressing[3].model: a dressing layer names no model");
}

}  // namespace
}  // namespace wg
