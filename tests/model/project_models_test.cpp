// The project's own test models (made by tools/art/make_test_models.py) read, skin and pose.
#include <gtest/gtest.h>

#include "engine/model/model_loader.h"
#include "engine/model/pose.h"
#include "tests/support/test_files.h"

namespace wg {
namespace {

using test_files::loadAssetModel;

TEST(ProjectModels, TheFigureIsSkinnedAndItsWalkMovesTheLegsInOpposition) {
    auto m = loadAssetModel("test_figure.glb");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->skins.size(), 1u);
    EXPECT_GE(m->skins[0].joints.size(), 5u);
    for (const ModelPrimitive& p : m->meshes[0].primitives) {
        ASSERT_EQ(p.weights.size(), p.positions.size());
        for (const glm::vec4& w : p.weights) EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
    }
    ASSERT_NE(m->findClip("idle"), nullptr);
    const AnimationClip* walk = m->findClip("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->loops);

    // A quarter stride in, the left foot has swung forward (+z) and the right one back.
    Pose pose;
    std::vector<glm::mat4> globals, rest;
    sampleClip(*m, *walk, walk->duration * 0.25f, Playback::AsClip, pose);
    globalMatrices(*m, pose, globals);
    Pose still;
    restPose(*m, still);
    globalMatrices(*m, still, rest);
    auto footZ = [&](const std::vector<glm::mat4>& g, const char* leg) {
        return (g[size_t(m->findNode(leg))] * glm::vec4(0, -0.85f, 0, 1)).z;
    };
    EXPECT_NEAR(footZ(rest, "LegL"), 0.0f, 1e-5f);
    EXPECT_GT(footZ(globals, "LegL"), 0.3f);
    EXPECT_LT(footZ(globals, "LegR"), -0.3f);
}

TEST(ProjectModels, TheCrateCarriesItsOwnPlankTexture) {
    auto m = loadAssetModel("test_crate.glb");
    ASSERT_TRUE(m);
    int planks = m->findMaterial("Planks");
    ASSERT_GE(planks, 0);
    int texture = m->materials[size_t(planks)].baseColorTexture;
    ASSERT_GE(texture, 0);
    const ModelImage& image = m->images[size_t(m->textures[size_t(texture)].image)];
    EXPECT_EQ(image.mimeType, "image/png");
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 64);
    EXPECT_TRUE(m->skins.empty() && m->clips.empty());
}

// The fuzzer starts from this seed; a seed that does not read would leave most of the reader unfuzzed.
TEST(ProjectModels, TheFuzzSeedReadsWithEveryPart) {
    ModelLoad l =
        readModelFile(std::string(WG_ASSETS_DIR) + "/../fuzz/corpus/fuzz_model/seed.glb", "seed.glb");
    ASSERT_TRUE(l.ok()) << l.error;
    EXPECT_FALSE(l.model->images.empty());
    EXPECT_FALSE(l.model->skins.empty());
    ASSERT_EQ(l.model->clips.size(), 1u);
    EXPECT_FALSE(l.model->clips[0].loops);
}

}  // namespace
}  // namespace wg
