// Tick dispatch and routine scheduling: the engine's per-frame hot paths.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace wg {
namespace {

struct Ticker : ScriptComponent {
    int ticks = 0;
    void onTick() override { ++ticks; }
};

struct Idle : ScriptComponent {};  // no hooks: costs nothing per frame

// One frame with N ticking scripts; reported per script tick.
void BM_TickDispatch(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("T")->add<Ticker>();
    for (int i = 0; i < n; ++i) world.createObject("I")->add<Idle>();
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TickDispatch)->Arg(1000)->Arg(10000)->Arg(100000);

struct Sleeper : ScriptComponent {
    TimedRoutine sleep(double period) {
        for (;;) co_await seconds(period);
    }
};

// 10 000 waiting routines, 1 % of them due per frame (each wakes every 100 frames).
void BM_RoutinesOnePercentDue(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    const double frame = 1.0 / 60;
    for (int i = 0; i < n; ++i) {
        auto* s = world.createObject("S")->add<Sleeper>();
        // Stagger starts so that wake-ups spread evenly over the frames.
        if (i % 100 == 0) world.frame(frame);
        s->startRoutine(s->sleep(100 * frame));
    }
    for (auto _ : state) world.frame(frame);
    state.counters["routines"] = static_cast<double>(world.scheduler().count());
}
BENCHMARK(BM_RoutinesOnePercentDue)->Arg(10000)->Arg(100000);

// The same routines with none due in the measured frames: what waiting alone costs.
void BM_RoutinesNoneDue(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* s = world.createObject("S")->add<Sleeper>();
        s->startRoutine(s->sleep(1e9));
    }
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_RoutinesNoneDue)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace wg
