// The desktop's own CPU work per frame that does not need a display.
#include <benchmark/benchmark.h>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/sound_synth.h"
#include "app/desktop/view/ui_tree.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace {

// A level's worth of renderers: props under a few parents, as scene files nest them.
void BM_CollectDrawItems(benchmark::State& state) {
    wg::World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<wg::SceneObject*> parents;
    for (int p = 0; p < 10; ++p) parents.push_back(world.createObject("Group"));
    for (int i = 0; i < count; ++i) {
        wg::SceneObject* o = world.createObject("Prop", parents[i % parents.size()]);
        o->setLocalPosition({float(i % 40), 0, float(i / 40)});
        o->add<wg::MeshRenderer>()->primitive = static_cast<wg::Primitive>(i % 5);
    }
    std::vector<wg::DrawItem> items;
    for (auto _ : state) {
        collectDrawItems(world, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CollectDrawItems)->Arg(200)->Arg(1000);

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
