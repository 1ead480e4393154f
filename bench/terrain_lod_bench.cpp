// The terrain's chunks: cutting a field into its levels (once, when the terrain first draws) and
// choosing each frame which chunks to draw at which level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/terrain_lod.h"
#include "engine/terrain/height_field.h"

namespace wg {
namespace {

HeightField field(int samples) {
    std::vector<float> h;
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c) h.push_back(4.0f * std::sin(c * 0.11f) * std::cos(r * 0.07f));
    return HeightField(samples, samples, {256, 256}, std::move(h));
}

void BM_TerrainLodBuild(benchmark::State& state) {
    HeightField f = field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TerrainLod lod(f);
        benchmark::DoNotOptimize(lod.indices().data());
    }
}
BENCHMARK(BM_TerrainLodBuild)->Arg(129)->Arg(257)->Unit(benchmark::kMillisecond);

void BM_TerrainLodSelect(benchmark::State& state) {
    HeightField f = field(static_cast<int>(state.range(0)));
    TerrainLod lod(f);
    const glm::vec3 eye(0, 15, -100);
    glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0, -0.3f, 1), glm::vec3(0, 1, 0));
    Frustum frustum = Frustum::fromViewProjection(glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 1000.0f) * view);
    std::vector<TerrainLod::Range> ranges;
    for (auto _ : state) {
        lod.select(frustum, glm::mat4(1.0f), eye, ranges);
        benchmark::DoNotOptimize(ranges.data());
    }
}
BENCHMARK(BM_TerrainLodSelect)->Arg(129)->Arg(257)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
