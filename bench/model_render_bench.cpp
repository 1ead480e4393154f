// The renderer's CPU side for models, as the window runs it each frame (no GL): the render world's
// sync (animation states read, clips cross-faded and posed, skinning matrices, instances placed),
// culling and batching. The models are the project's test figure and crate.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/model_library.h"
#include "app/desktop/view/render_world.h"
#include "engine/anim/anim_params.h"
#include "engine/components/engine_components.h"
#include "engine/core/world.h"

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
