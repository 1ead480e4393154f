// The desktop's own CPU work per frame that does not need a display.
#include <benchmark/benchmark.h>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/sound_synth.h"
#include "engine/core/world.h"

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

// Sounds are made the first time a clip plays: this is the longest of them.
void BM_SynthesizeMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wg::synthesizeClip("MenuMusic", 22050).data());
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
