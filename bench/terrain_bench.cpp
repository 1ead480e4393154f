// Terrain: building a 200 x 200 terrain's field, its Bullet collider and its navigation mesh, and
// the ray casts that land on it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/terrain/height_source.h"

namespace {

using namespace wg;

// 200 x 200 samples over 200 x 200 m, rolling hills up to 12 m.
GeneratedFieldDesc rollingHills() {
    GeneratedFieldDesc desc;
    desc.profile = TerrainProfile::Noise;
    desc.resolution = 200;
    desc.size = {200.0f, 200.0f};
    desc.heightScale = 12.0f;
    desc.featureSize = 40.0f;
    desc.octaves = 4;
    return desc;
}

void BM_TerrainGenerateField(benchmark::State& state) {
    const GeneratedFieldDesc desc = rollingHills();
    for (auto _ : state) benchmark::DoNotOptimize(generateHeightField(desc));
}
BENCHMARK(BM_TerrainGenerateField)->Unit(benchmark::kMillisecond);

void BM_TerrainBuildCollider(benchmark::State& state) {
    // Generated once outside the loop and shared with the shape, so generating the field is not
    // part of the collider's cost.
    auto field = std::make_shared<const HeightField>(generateHeightField(rollingHills()));
    PhysicsWorld world;
    for (auto _ : state) {
        BodyDesc desc;
        // Bullet centres a height field on the middle of its height range, so the shape is shifted
        // by that middle: with heights from -2 to 10 the offset is 4, which puts every sample back
        // at its own height.
        desc.shape = ShapeDesc::ofHeightField(field, {0, 0.5f * (field->minHeight() + field->maxHeight()), 0});
        const BodyId body = world.createBody(desc);
        benchmark::DoNotOptimize(body);
        world.step(0.02f);  // the first step puts the body in the broadphase
        // Removed again in each iteration, so every collider is built into an otherwise empty
        // world.
        world.destroyBody(body);
    }
}
BENCHMARK(BM_TerrainBuildCollider)->Unit(benchmark::kMillisecond);

void BM_TerrainRayCasts1000(benchmark::State& state) {
    auto field = std::make_shared<const HeightField>(generateHeightField(rollingHills()));
    PhysicsWorld world;
    BodyDesc desc;
    desc.shape = ShapeDesc::ofHeightField(field, {0, 0.5f * (field->minHeight() + field->maxHeight()), 0});
    world.createBody(desc);
    world.step(0.02f);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            // A grid of 40 by 25 rays: x runs from -95 to 88.3 and z from -95 to 85, inside the
            // terrain's 100 on either side of the centre. Starting at y = 50 and reaching down to
            // -50, the rays begin well above the hills.
            const float x = -95.0f + static_cast<float>(i % 40) * 4.7f, z = -95.0f + static_cast<float>(i / 40) * 7.5f;
            benchmark::DoNotOptimize(world.rayCast({x, 50, z}, {0, -1, 0}, 100.0f));
        }
}
BENCHMARK(BM_TerrainRayCasts1000)->Unit(benchmark::kMillisecond);

// Arg 0: tiles in parallel (the default); 1: one thread.
void BM_TerrainBuildNavMesh(benchmark::State& state) {
    const HeightField field = generateHeightField(rollingHills());
    NavMeshInput input;
    // The triangles are extracted once, before timing, so the loop measures only the mesh build.
    // The quaternion takes w first, so these values mean no rotation.
    input.walkableMeshes.push_back(navTrianglesOf(field, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
    NavMeshBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NavMeshBuildResult built = NavMesh::build(input, settings);
        if (!built.ok()) state.SkipWithError(built.error.c_str());
        benchmark::DoNotOptimize(built.mesh);
    }
}
BENCHMARK(BM_TerrainBuildNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
