// The render world's models: cut into parts, placed through the node tree, coloured by their
// materials and overrides, posed from their animation state, and a broken file drawn as the
// primitive. No GL: the parts and poses are what the window uploads and draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/model_library.h"
#include "app/desktop/view/render_world.h"
#include "engine/anim/anim_params.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"
#include "engine/model/model_loader.h"
#include "tests/model/glb_fixture.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own: the project's two test models, and what a test adds.
struct ModelAssets {
    fs::path dir;
    ModelAssets() {
        dir = fs::temp_directory_path() /
              ("wg_model_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "models");
        for (const char* name : {"test_figure.glb", "test_crate.glb"})
            fs::copy_file(fs::path(WG_ASSETS_DIR) / "models" / name, dir / "models" / name);
    }
    ~ModelAssets() { fs::remove_all(dir); }
    void write(const std::string& name, const test::Bytes& bytes) const {
        std::ofstream(dir / "models" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

std::vector<const RenderInstance*> instancesOf(const RenderWorld& render, const MeshRenderer* r) {
    std::vector<const RenderInstance*> out;
    for (const RenderInstance& i : render.instances())
        if (i.source == r) out.push_back(&i);
    return out;
}

struct ModelRender : ::testing::Test {
    ModelAssets assets;
    test::ModelWorld m;
    World& world = m.world;
    ModelLibrary library{assets.dir.string()};
    RenderWorld render;
    ModelRender() { render.setModels(&library); }

    // Frames as the window runs them: the game's, then the render world's.
    void run(int frames, double dt = 1.0 / 60.0) {
        for (int k = 0; k < frames; ++k) {
            world.frame(dt);
            render.sync(world);
        }
    }

    MeshRenderer* place(const char* name, const char* model, glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->setLocalPosition(at);
        MeshRenderer* r = o->add<MeshRenderer>();
        r->model = model;
        return r;
    }
};

// Every vertex of every part, carried by the instance's matrix, lies inside the instance's
// bounds (else it would be culled while on screen), and the crate stands where its object does.
TEST_F(ModelRender, AStaticModelIsCutIntoPartsWhoseBoundsHoldTheirVertices) {
    MeshRenderer* crate = place("Crate", "test_crate.glb", {4, 0, 2});
    crate->object().setLocalScale({2, 2, 2});
    render.sync(world);
    auto parts = instancesOf(render, crate);
    ASSERT_GE(parts.size(), 2u) << "the planks and the frame are parts of their own";
    for (const RenderInstance* i : parts) {
        ASSERT_GE(i->modelMesh, 0);
        EXPECT_EQ(i->pose, -1) << "a model without skin or clips is not posed";
        EXPECT_FALSE(i->mirrored) << "the model's own mirror is not a mirrored object";
        const ModelPart& part = library.part(i->modelMesh);
        const Model& model = *library.asset(part.asset).model;
        const ModelPrimitive& p =
            model.meshes[size_t(part.mesh)].primitives[size_t(part.primitive)];
        for (const glm::vec3& v : p.positions) {
            glm::vec3 w = glm::vec3(i->model * glm::vec4(v, 1));
            EXPECT_LE(glm::distance(w, i->centre), i->radius + 1e-4f);
            EXPECT_NEAR(w.x, 4.0f, 0.82f) << "a 0.8 m crate (its posts a little more) at twice its size";
        }
    }
    crate->object().setLocalScale({-2, 2, 2});
    render.sync(world);
    for (const RenderInstance* i : instancesOf(render, crate)) EXPECT_TRUE(i->mirrored);
}

// glTF's +x is the model's left: the mirror at the root puts it on the object's left (-x), and a
// model's front (+z) stays its object's forward.
TEST_F(ModelRender, TheModelsLeftStaysItsLeftAndItsFrontItsForward) {
    MeshRenderer* figure = place("Figure", "test_figure.glb", {0, 0, 0});
    render.sync(world);
    const Model& model = *library.asset(library.part(instancesOf(render, figure)[0]->modelMesh).asset).model;
    const ModelPose& pose = render.poses().at(0);
    int armL = model.findNode("ArmL");
    ASSERT_GE(armL, 0);
    glm::vec3 shoulder = glm::vec3(modelRootMatrix() * pose.globals[size_t(armL)][3]);
    EXPECT_NEAR(shoulder.x, -0.25f, 1e-5f) << "the left arm hangs at the object's left";
    EXPECT_NEAR(shoulder.y, 1.52f, 1e-5f);
}

// Nodes without skins are placed through the node tree: a mesh two levels down takes its
// parents' translation and turn.
TEST_F(ModelRender, UnskinnedMeshesAreCarriedByTheirNodeTree) {
    test::GlbFixture f;
    f.doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", {0}}}}}};
    f.doc["bufferViews"] = nlohmann::json::array();
    f.doc["accessors"] = nlohmann::json::array();
    std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    int pos = f.addAccessor(positions, test::kFloat, "VEC3", 3);
    nlohmann::json primitive = {{"attributes", {{"POSITION", pos}}}};
    nlohmann::json mesh = {{"name", "Flag"}, {"primitives", nlohmann::json::array({primitive})}};
    f.doc["meshes"] = nlohmann::json::array({mesh});
    const float h = 0.70710678f;
    f.doc["nodes"] = {{{"name", "Pole"}, {"translation", {0, 2, 0}}, {"children", {1}}},
                      {{"name", "Cloth"}, {"rotation", {0, h, 0, h}}, {"translation", {1, 0, 0}}, {"mesh", 0}}};
    assets.write("flag.glb", f.pack());
    MeshRenderer* flag = place("Flag", "flag.glb", {10, 0, 0});
    render.sync(world);
    auto parts = instancesOf(render, flag);
    ASSERT_EQ(parts.size(), 1u);
    // glTF: the vertex (1, 0, 0) turned 90 degrees about y goes to (0, 0, -1), then (1, 2, 0) on;
    // mirrored across x and carried to the object at (10, 0, 0).
    glm::vec3 v = glm::vec3(parts[0]->model * glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(v.x, 10.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);
    EXPECT_NEAR(v.z, -1.0f, 1e-5f);
}

TEST_F(ModelRender, OverridesReplaceTheNamedMaterialsColourAndEmission) {
    MeshRenderer* crate = place("Crate", "test_crate.glb", {0, 0, 0});
    render.sync(world);
    const Model& model = *library.asset(library.part(instancesOf(render, crate)[0]->modelMesh).asset).model;
    ASSERT_GE(model.materials.size(), 2u);
    Material frame;
    frame.name = model.materials[1].name;
    frame.color = {0.9f, 0.1f, 0.1f, 1};
    frame.emissionColor = {0.2f, 0, 0, 1};
    crate->materialOverrides.push_back(frame);
    render.sync(world);
    int overridden = 0;
    for (const RenderInstance* i : instancesOf(render, crate)) {
        const ModelPart& part = library.part(i->modelMesh);
        const ModelMaterial& own = model.materials[size_t(part.material)];
        if (own.name == frame.name) {
            EXPECT_EQ(i->color, frame.color);
            EXPECT_EQ(i->emission, frame.emissionColor);
            ++overridden;
        } else {
            EXPECT_EQ(i->color, own.baseColorFactor) << "other materials keep the model's colour";
        }
    }
    EXPECT_GE(overridden, 1);
}

// The controller on the character's root names the clip; the model on its body child plays it,
// fades into the next over the renderer's crossFade, and stands still while the game is paused.
TEST_F(ModelRender, TheFigurePlaysItsControllersClipAndCrossFadesOnAStateChange) {
    SceneObject* root = world.createObject("Ranger");
    AnimParams* anim = root->add<AnimParams>();
    anim->states = {{"Idle", "idle", {}, {}}, {"Walk", "walk", {}, {}}};
    MeshRenderer* body = place("Body", "test_figure.glb", {0, 0, 0}, root);
    body->crossFade = 0.4f;
    run(1);
    ASSERT_EQ(render.poses().size(), 1u);
    const ModelPose& pose = render.poses()[0];
    ASSERT_NE(pose.blender.current(), nullptr);
    EXPECT_EQ(pose.blender.current()->name, "idle");
    EXPECT_FLOAT_EQ(pose.blender.fadeWeight(), 1.0f) << "the first clip starts at once, not from the rest pose";
    for (const RenderInstance* i : instancesOf(render, body)) EXPECT_EQ(i->pose, 0);

    anim->play("Walk");
    run(2, 0.1);
    EXPECT_EQ(render.poses()[0].blender.current()->name, "walk");
    ASSERT_NE(render.poses()[0].blender.fadingOut(), nullptr);
    EXPECT_NEAR(render.poses()[0].blender.fadeWeight(), 0.25f, 0.26f) << "a 0.4 s fade is under way";
    EXPECT_LT(render.poses()[0].blender.fadeWeight(), 1.0f);
    run(5, 0.1);
    EXPECT_FLOAT_EQ(render.poses()[0].blender.fadeWeight(), 1.0f);

    float before = render.poses()[0].blender.currentTime();
    world.time().setTimeScale(0);
    run(3, 0.1);
    EXPECT_FLOAT_EQ(render.poses()[0].blender.currentTime(), before) << "paused: the pose holds";
}

// The skinning matrices carry each vertex from its bind place: at rest they leave it there, and a
// walk's leg swing moves the left foot's vertices while the head's stay put.
TEST_F(ModelRender, JointMatricesSkinTheFigureFromItsBindPose) {
    SceneObject* root = world.createObject("Ranger");
    ClipPlayer* player = root->add<ClipPlayer>();
    player->playAutomatically = false;
    MeshRenderer* body = place("Body", "test_figure.glb", {0, 0, 0}, root);
    run(1);
    const auto parts = instancesOf(render, body);
    ASSERT_FALSE(parts.empty());
    int skin = library.part(parts[0]->modelMesh).skin;
    ASSERT_GE(skin, 0);
    for (const glm::mat4& j : render.jointMatrices(parts[0]->pose, skin))
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(j[c][r], c == r ? 1.0f : 0.0f, 1e-5f);

    ASSERT_TRUE(player->play("walk"));
    run(15);  // a quarter stride
    EXPECT_EQ(render.poses()[0].blender.current()->name, "walk") << "the clip player's clip plays";
    const Model& model = *library.asset(library.part(parts[0]->modelMesh).asset).model;
    const auto& joints = render.jointMatrices(parts[0]->pose, skin);
    const ModelSkin& s = model.skins[size_t(skin)];
    auto jointOf = [&](const char* node) {
        for (size_t k = 0; k < s.joints.size(); ++k)
            if (s.joints[k] == model.findNode(node)) return k;
        return size_t(0);
    };
    glm::vec4 foot(0.1f, 0.05f, 0.0f, 1.0f), head(0.0f, 1.65f, 0.0f, 1.0f);
    EXPECT_GT(glm::distance(joints[jointOf("LegL")] * foot, foot), 0.1f) << "the left foot swings";
    EXPECT_LT(glm::distance(joints[jointOf("Head")] * head, head), 0.05f) << "the head only bobs";
}

TEST_F(ModelRender, ABrokenModelIsReportedOnceByItsFileAndDrawsThePrimitive) {
    test::Bytes crate;
    {
        std::ifstream in(assets.dir / "models" / "test_crate.glb", std::ios::binary);
        crate.assign(std::istreambuf_iterator<char>(in), {});
    }
    crate.resize(crate.size() / 3);
    assets.write("truncated.glb", crate);
    struct Case {
        const char* model;
        const char* says;
    };
    const Case cases[] = {{"truncated.glb", "models/truncated.glb: truncated"},
                          {"missing.glb", "models/missing.glb not found"},
                          {"../escape.glb", "is not a .glb path below models/"}};
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        renderers.push_back(place("Broken", c.model, {0, 0, 0}));
        renderers.back()->primitive = Primitive::Sphere;
    }
    render.sync(world);
    // A second renderer of the same broken file, later: no second line.
    place("Broken", "truncated.glb", {1, 0, 0});
    render.sync(world);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto drawn = instancesOf(render, renderers[k]);
        ASSERT_EQ(drawn.size(), 1u) << cases[k].model;
        EXPECT_EQ(drawn[0]->modelMesh, -1) << cases[k].model;
        EXPECT_EQ(drawn[0]->primitive, Primitive::Sphere);
        long long said = 0;
        for (const LogLine& line : world.log().lines())
            if (line.text.find(cases[k].says) != std::string::npos) {
                ++said;
                EXPECT_NE(line.text.find("/Broken"), std::string::npos) << "the line names the object";
            }
        EXPECT_EQ(said, 1) << cases[k].model << ": reported once, not every frame";
    }
    // Naming a good model later cuts the renderer into the model's parts.
    renderers[0]->model = "test_crate.glb";
    render.sync(world);
    EXPECT_GE(instancesOf(render, renderers[0]).size(), 2u);
}

// Copies of a static model batch by part; each skinned model is a batch of its own, as its
// joints are uniforms of its draw.
TEST_F(ModelRender, StaticCopiesShareBatchesAndSkinnedModelsDrawAlone) {
    for (int k = 0; k < 3; ++k) {
        place("Crate", "test_crate.glb", {float(k) * 2, 0, 0});
        place("Figure", "test_figure.glb", {float(k) * 2, 0, 5});
    }
    render.sync(world);
    std::vector<const RenderInstance*> all;
    for (const RenderInstance& i : render.instances()) all.push_back(&i);
    DrawList list;
    list.build(all);
    size_t crateParts = library.asset(library.find("test_crate.glb", nullptr)).partCount;
    size_t figureParts = library.asset(library.find("test_figure.glb", nullptr)).partCount;
    EXPECT_EQ(list.batches.size(), crateParts + 3 * figureParts);
    for (const DrawBatch& b : list.batches) {
        EXPECT_GE(b.modelMesh, 0);
        EXPECT_EQ(b.count, b.pose >= 0 ? 1 : 3);
    }
}

}  // namespace
}  // namespace wg
