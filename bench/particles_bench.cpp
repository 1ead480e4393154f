// The particle update: every live particle aged and moved once a frame (see docs/performance.md).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"

namespace wg {
namespace {

constexpr float kFrame = 1.0f / 60;

// `systems` emitters sharing `total` live particles, which live forever: the update alone.
void BM_ParticleUpdate(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0)), systems = static_cast<int>(state.range(1));
    World world;
    ParticleRunner& runner = ParticleRunner::install(world);
    for (int i = 0; i < systems; ++i) {
        auto* s = world.createObject("Fx" + std::to_string(i))->add<ParticleSystem>();
        s->maxParticles = total / systems;
        s->bursts = {{0, total / systems}};
        s->lifetime = 1e9f;
        s->spread = 60;
        s->gravity = {0, -9.8f, 0};
        s->drag = 0.5f;
        s->play();
    }
    runner.update(world, kFrame);
    for (auto _ : state) runner.update(world, kFrame);
    state.counters["live"] = static_cast<double>(runner.liveParticles());
    state.SetItemsProcessed(state.iterations() * runner.liveParticles());
}
BENCHMARK(BM_ParticleUpdate)->Args({10'000, 1})->Args({10'000, 100})->Args({100'000, 10});

// One looping emitter at 5 000 a second with two-second lives: 10 000 live, about 83 born and 83
// dying each frame (the random draws of the births included).
void BM_ParticleSteadyStream(benchmark::State& state) {
    World world;
    ParticleRunner& runner = ParticleRunner::install(world);
    auto* s = world.createObject("Fountain")->add<ParticleSystem>();
    s->maxParticles = 20'000;
    s->rate = 5'000;
    s->loop = true;
    s->duration = 5;
    s->lifetime = 2;
    s->speed = 4;
    s->speedVariation = 1;
    s->spread = 25;
    s->gravity = {0, -9.8f, 0};
    s->play();
    for (int i = 0; i < 150; ++i) runner.update(world, kFrame);  // to the steady state
    for (auto _ : state) runner.update(world, kFrame);
    state.counters["live"] = static_cast<double>(runner.liveParticles());
    state.SetItemsProcessed(state.iterations() * runner.liveParticles());
}
BENCHMARK(BM_ParticleSteadyStream);

}  // namespace
}  // namespace wg

#ifdef WG_HAVE_DESKTOP
#include "app/desktop/view/camera_math.h"
#include "app/desktop/window/particle_pass.h"

namespace wg {
namespace {

// The desktop's CPU share of drawing 10 000 particles in front of the camera: the instance list,
// sorted back to front for a see-through system (arg 0) or as it is for an additive one (arg 1).
void BM_ParticleInstances(benchmark::State& state) {
    World world;
    ParticleRunner& runner = ParticleRunner::install(world);
    auto* s = world.createObject("Cloud")->add<ParticleSystem>();
    s->object().setPosition({0, 0, 20});
    s->maxParticles = 10'000;
    s->bursts = {{0, 10'000}};
    s->lifetime = 1e9f;
    s->spread = 180;
    s->speed = 3;
    s->colorOverLife = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    s->blend = state.range(0) ? ParticleBlend::Additive : ParticleBlend::Alpha;
    s->play();
    for (int i = 0; i < 30; ++i) runner.update(world, kFrame);
    glm::mat4 view = viewMatrix(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    std::vector<ParticleInstance> out;
    std::vector<std::pair<float, unsigned>> scratch;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(appendParticleInstances(*s, view, out, scratch));
    }
    state.SetItemsProcessed(state.iterations() * s->liveCount());
}
BENCHMARK(BM_ParticleInstances)->Arg(0)->Arg(1);

}  // namespace
}  // namespace wg
#endif
