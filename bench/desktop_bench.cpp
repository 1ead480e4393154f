// The desktop's own CPU work per frame that does not need a display.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/render_world.h"
#include "app/desktop/view/sound_synth.h"
#include "app/desktop/view/ui_tree.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace {

// The renderer's CPU side of a frame: a level's worth of renderers (props under a few parents, as
// scene files nest them, one in ten moving) brought into the render world, culled to a camera's
// view and sorted into instanced batches.
void BM_RenderWorldFrame(benchmark::State& state) {
    wg::World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<wg::SceneObject*> parents, props;
    for (int p = 0; p < 10; ++p) parents.push_back(world.createObject("Group"));
    for (int i = 0; i < count; ++i) {
        wg::SceneObject* o = world.createObject("Prop", parents[i % parents.size()]);
        o->setLocalPosition({float(i % 70) - 35, 0, float(i / 70)});
        o->add<wg::MeshRenderer>()->primitive = static_cast<wg::Primitive>(i % 5);
        props.push_back(o);
    }
    wg::RenderWorld render;
    wg::DrawList list;
    std::vector<const wg::RenderInstance*> visible;
    glm::mat4 view = glm::lookAtLH(glm::vec3(0, 5, -10), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    wg::Frustum frustum = wg::Frustum::fromViewProjection(projection * view);
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (size_t i = 0; i < props.size(); i += 10)
            props[i]->setLocalPosition({float(i % 70) - 35, t, float(i / 70)});
        render.sync(world);
        render.visible(frustum, visible);
        list.build(visible);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderWorldFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The interface's walk every frame: panels of an image, a label and buttons, some of them
// switched off as a menu's overlays are, then the hit test of one click.
void BM_CollectUiItemsAndHitTest(benchmark::State& state) {
    wg::World world;
    const int panels = static_cast<int>(state.range(0));
    for (int p = 0; p < panels; ++p) {
        wg::SceneObject* panel = world.createObject("Panel");
        panel->add<wg::Image>()->rect = {float(p % 8) * 150, float(p / 8) * 80, 140, 70};
        for (int b = 0; b < 4; ++b) {
            wg::SceneObject* o = world.createObject("Button", panel);
            o->add<wg::Button>()->rect = {float(p % 8) * 150 + b * 35, float(p / 8) * 80, 30, 30};
            o->add<wg::TextLabel>()->rect = {float(p % 8) * 150 + b * 35, float(p / 8) * 80, 30, 30};
        }
        if (p % 3 == 0) panel->setActive(false);
    }
    std::vector<wg::UiItem> items;
    for (auto _ : state) {
        collectUiItems(world, items);
        benchmark::DoNotOptimize(hitTest(items, {20, 20}));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_CollectUiItemsAndHitTest)->Arg(10)->Arg(60);

// Sounds are made the first time a clip plays: this is the longest of them.
void BM_SynthesizeMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wg::synthesizeClip("music_menu", 44100).data());
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
