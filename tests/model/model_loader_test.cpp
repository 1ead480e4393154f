/*
 * Reads a small packed figure through readModel and compares the resulting Model field by field,
 * then checks how ModelCache treats successes and failures. The loader tests work purely in memory
 * through readBytes. The cache test needs real files, since it proves its point by deleting or
 * replacing them between two requests: a model that was read once survives the loss of its file,
 * and a file that failed is read again.
 */
#include "engine/model/model_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/model/model_cache.h"
#include "tests/model/glb_fixture.h"

namespace wg {
namespace {

using test::Bytes;

ModelLoad readBytes(const Bytes& b) {
    return readModel(b.data(), b.size(), "models/fixture.glb");
}

TEST(ModelLoader, ReadsMeshesMaterialsSkinAndClipOfTheFigure) {
    ModelLoad load = readBytes(test::smallFigure().pack());
    ASSERT_TRUE(load.ok()) << load.error;
    const Model& m = *load.model;
    EXPECT_EQ(m.label, "models/fixture.glb");

    ASSERT_EQ(m.meshes.size(), 1u);
    ASSERT_EQ(m.meshes[0].primitives.size(), 2u);
    const ModelPrimitive& skinned = m.meshes[0].primitives[0];
    EXPECT_EQ(skinned.positions[2], glm::vec3(0, 2, 0));
    EXPECT_EQ(skinned.normals[1], glm::vec3(0, 0, 1));
    EXPECT_EQ(skinned.uvs[1], glm::vec2(1, 0));
    EXPECT_EQ(skinned.colors[2], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(skinned.joints[2], glm::u16vec4(1, 0, 0, 0));
    EXPECT_EQ(skinned.weights[0], glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(skinned.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(skinned.material, 0);
    // Without indices a primitive draws its vertices in order; streams it lacks stay empty.
    const ModelPrimitive& plain = m.meshes[0].primitives[1];
    EXPECT_EQ(plain.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(plain.normals.empty() && plain.joints.empty());

    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[0].baseColorFactor, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_EQ(m.materials[0].baseColorTexture, 0);
    // glTF takes a missing metallicFactor as 1, so the 0 shows that the value was really read.
    EXPECT_FLOAT_EQ(m.materials[0].metallicFactor, 0.0f);
    EXPECT_EQ(m.materials[0].emissiveFactor, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FALSE(m.materials[0].unlit);
    EXPECT_TRUE(m.materials[1].unlit);
    EXPECT_EQ(m.findMaterial("Glow"), 1);

    // The image is known by its header only: its size, and the encoded bytes kept as they are.
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].width, 2);
    EXPECT_EQ(m.images[0].height, 1);
    EXPECT_EQ(m.images[0].encoded, test::kTinyPng);
    EXPECT_EQ(m.textures[0].image, 0);

    ASSERT_EQ(m.nodes.size(), 4u);
    EXPECT_EQ(m.nodes[3].parent, 2);
    EXPECT_EQ(m.nodes[2].translation, glm::vec3(0, 1, 0));
    EXPECT_EQ(m.nodes[1].mesh, 0);
    EXPECT_EQ(m.nodes[1].skin, 0);
    // A node's position in nodeOrder. Parents must come before their children, so that a parent's
    // global matrix is there when the child's is built from it; node 3 has to follow its parent,
    // node 2.
    auto place = [&](int node) {
        return std::find(m.nodeOrder.begin(), m.nodeOrder.end(), node) - m.nodeOrder.begin();
    };
    ASSERT_EQ(m.nodeOrder.size(), 4u);
    EXPECT_LT(place(0), place(2));
    EXPECT_LT(place(2), place(3));

    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{2, 3}));
    // glm indexes by column and then row, so [1][3][1] is the y translation of the second joint's
    // matrix. It undoes the arm's bind height: 1 for the hip plus 0.5 for the arm gives 1.5, hence
    // -1.5.
    EXPECT_FLOAT_EQ(m.skins[0].inverseBindMatrices[1][3][1], -1.5f);

    const AnimationClip* wave = m.findClip("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1.0f);
    EXPECT_TRUE(wave->loops);
    ASSERT_EQ(wave->channels.size(), 2u);
    EXPECT_EQ(wave->channels[0].path, ChannelPath::Rotation);
    EXPECT_EQ(wave->channels[0].interpolation, Interpolation::Linear);
    EXPECT_EQ(wave->channels[1].path, ChannelPath::Translation);
    EXPECT_EQ(wave->channels[1].interpolation, Interpolation::Step);
    EXPECT_EQ(m.findClip("walk"), nullptr);
}

TEST(ModelLoader, ClipExtrasDecideWhetherItLoops) {
    test::GlbFixture f = test::smallFigure();
    // The unchanged figure gives a looping clip, as the test above checks, so the false must come
    // from this field.
    f.doc["animations"][0]["extras"] = {{"loop", false}};
    ModelLoad load = readBytes(f.pack());
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_FALSE(load.model->clips[0].loops);
}

TEST(ModelCache, KeepsAModelAcrossRequestsButNotAFailure) {
    // The process id keeps test processes that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("wg_model_cache_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [](const std::filesystem::path& p, const Bytes& b) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the cache reads it.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    };
    std::string good = (dir / "good.glb").string(), bad = (dir / "bad.glb").string();
    write(good, test::smallFigure().pack());
    write(bad, Bytes{'n', 'o', 'p', 'e'});

    ModelCache cache;
    ModelLoad first = cache.get(good);
    ASSERT_TRUE(first.ok()) << first.error;
    std::filesystem::remove(good);  // a cached model is not read again
    ModelLoad second = cache.get(good);
    // Compares the pointers: both requests must share one model, not hold two equal ones.
    EXPECT_EQ(second.model, first.model);

    ModelLoad failed = cache.get(bad, "models/bad.glb");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error.rfind("models/bad.glb: ", 0), 0u) << failed.error;
    write(bad, test::smallFigure().pack());  // mended: read again
    EXPECT_TRUE(cache.get(bad).ok());
    // One entry for good.glb and one for the mended bad.glb.
    EXPECT_EQ(cache.size(), 2u);

    EXPECT_FALSE(cache.get((dir / "absent.glb").string(), "models/absent.glb").ok());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wg
