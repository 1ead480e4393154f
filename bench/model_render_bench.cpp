// The renderer's CPU side for models, as the window runs it each frame (no GL): the render world's
// sync (animation states read, clips cross-faded and posed, skinning matrices, instances placed),
// culling and batching. The models are the project's test figure and crate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/draw_list.h"
#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/temp_dir.h"
#include "app/desktop/view/model_library.h"
#include "app/desktop/view/render_world.h"
#include "engine/anim/anim_params.h"
#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/terrain/terrain.h"
#include "progress/keys.h"

namespace {

struct Scene {
    wg::World world;
    wg::ModelLibrary library{WG_ASSETS_DIR};
    wg::RenderWorld render;
    wg::DrawList list;
    std::vector<const wg::RenderInstance*> visible;
    wg::Frustum frustum;
    Scene() {
        wg::installEngineServices(world);
        render.setModels(&library);
        glm::mat4 view = glm::lookAtLH(glm::vec3(0, 8, -20), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
        glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
        frustum = wg::Frustum::fromViewProjection(projection * view);
    }
    void frame() {
        world.frame(1.0 / 60.0);
        render.sync(world);
        render.visible(frustum, visible);
        list.build(visible);
        benchmark::DoNotOptimize(list.instances.data());
    }
};

// range(0) walking characters (a controller on each root, the figure on its body child); one in
// five changes state every half second, so some are always cross-fading.
void BM_SkinnedCharactersFrame(benchmark::State& state) {
    Scene s;
    std::vector<wg::AnimParams*> controllers;
    for (int i = 0; i < state.range(0); ++i) {
        wg::SceneObject* root = s.world.createObject("Ranger");
        root->setLocalPosition({float(i % 10) * 2 - 10, 0, float(i / 10) * 2});
        wg::AnimParams* a = root->add<wg::AnimParams>();
        a->states = {{"Idle", "idle", {}, {}}, {"Walk", "walk", {}, {}}};
        a->entryState = i % 2 ? "Walk" : "Idle";
        controllers.push_back(a);
        s.world.createObject("Body", root)->add<wg::MeshRenderer>()->model = "test_figure.glb";
    }
    for (int k = 0; k < 30; ++k) s.frame();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (size_t c = 0; c < controllers.size(); c += 5)
                controllers[c]->play(controllers[c]->currentState() == "Walk" ? "Idle" : "Walk");
        s.frame();
    }
    state.counters["instances"] = double(s.list.instances.size());
}
BENCHMARK(BM_SkinnedCharactersFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// range(0) static crates on a grid, one in ten moving each frame: parts placed, culled, batched.
void BM_StaticModelsFrame(benchmark::State& state) {
    Scene s;
    std::vector<wg::SceneObject*> crates;
    for (int i = 0; i < state.range(0); ++i) {
        wg::SceneObject* o = s.world.createObject("Crate");
        o->setLocalPosition({float(i % 70) - 35, 0, float(i / 70)});
        o->add<wg::MeshRenderer>()->model = "test_crate.glb";
        crates.push_back(o);
    }
    s.frame();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (size_t i = 0; i < crates.size(); i += 10) crates[i]->setLocalPosition({float(i % 70) - 35, t, float(i / 70)});
        s.frame();
    }
    state.counters["batches"] = double(s.list.batches.size());
}
BENCHMARK(BM_StaticModelsFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace wg {
namespace {

// The play scene loaded (every level in it, active or not), then every model its renderers and
// terrains' dressing name read and cut into parts: what the window reads the first time the play
// scene is shown (its GPU upload not included). range(0) = 1 keeps the library from an earlier load,
// as the window does across scenes, so the second showing reads nothing.
void BM_PlaySceneModels(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    registerAllScripts(TypeRegistry::global());
    TempDir dir;
    ModelLibrary kept{WG_ASSETS_DIR};
    size_t models = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(GameConfig{WG_ASSETS_DIR, dir.path() + "/store.db", 1, 60});
        game.store().setInt(keys::Level_Number, 1);
        ModelLibrary fresh{WG_ASSETS_DIR};
        ModelLibrary& library = cached ? kept : fresh;
        state.ResumeTiming();
        if (!game.world().loadSceneNow("GamePlay")) {
            state.SkipWithError("the play scene did not load");
            return;
        }
        models = 0;
        for (const MeshRenderer* r : game.world().findAllComponents<MeshRenderer>(true))
            if (!r->model.empty() && library.find(r->model, nullptr) >= 0) ++models;
        for (const Terrain* t : game.world().findAllComponents<Terrain>(true))
            for (const TerrainDressing& d : t->dressing)
                if (library.find(d.model, nullptr) >= 0) ++models;
    }
    state.counters["renderers_with_models"] = double(models);
}
BENCHMARK(BM_PlaySceneModels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every model of assets/models read and cut into parts, cold: an upper bound for a scene that
// names them all.
void BM_ReadEveryModel(benchmark::State& state) {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(WG_ASSETS_DIR) / "models";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".glb")
            names.push_back(std::filesystem::relative(e.path(), root).generic_string());
    size_t parts = 0;
    for (auto _ : state) {
        ModelLibrary library{WG_ASSETS_DIR};
        for (const std::string& n : names) library.find(n, nullptr);
        parts = library.partCount();
    }
    state.counters["models"] = double(names.size());
    state.counters["parts"] = double(parts);
}
BENCHMARK(BM_ReadEveryModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wg
