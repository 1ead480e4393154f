// Per-frame costs of the engine models: tweens, animation controllers, input, event calls.
#include <benchmark/benchmark.h>

#include "engine/anim/anim_params.h"
#include "engine/anim/animation_system.h"
#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/events.h"
#include "engine/ui/slider.h"

namespace wg {
namespace {

// Neither kind of tween is due to finish while timing: odd indices move over 1e9 seconds, even
// ones turn for 2 seconds with kEndless as the repeat. So n stays the right divisor for the
// per-item rate.
void BM_TweenUpdate(benchmark::State& state) {
    World world;
    TweenRunner& tweens = TweenRunner::install(world);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world.createObject("T");
        if (i % 2)
            tweens.moveLocal(*o, {1, 2, 3}, 1e9f, Ease::OutBack);
        else
            tweens.rotateLocal(*o, {0, 360, 0}, 2.0f, Ease::Linear, TweenRunner::kEndless);
    }
    for (auto _ : state) tweens.update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);

void BM_AnimationUpdate(benchmark::State& state) {
    World world;
    AnimationSystem& system = AnimationSystem::install(world);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world.createObject("Soldier");
        // Kept inactive until the states and the Run parameter are filled in, so activation meets
        // a complete controller.
        o->setActive(false);
        auto* a = o->add<AnimParams>();
        a->states = {{"Idle", "", {}, {{"Run", "Run", true, 0}}},
                     {"Run", "", {}, {{"Idle", "Run", false, 0}}}};
        a->declareBool("Run");
        o->setActive(true);
    }
    auto all = world.findAllComponents<AnimParams>();
    bool on = false;
    for (auto _ : state) {
        // Flipping before each update gives the controllers a condition to meet: true on the first
        // pass leads Idle to Run, false on the second leads back. With a constant value they would
        // settle and no state changes would be timed.
        on = !on;
        for (auto* a : all) a->setBool("Run", on);
        system.update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimationUpdate)->Arg(100)->Arg(500);

// One iteration spans two input frames, one with Jump pressed and one after its release. Without
// the release, the next iteration's press would not be a fresh one.
void BM_InputFrame(benchmark::State& state) {
    Input in;
    for (auto _ : state) {
        in.press(Key::Jump);
        in.beginFrame();
        benchmark::DoNotOptimize(in.buttonDown("Jump"));
        in.release(Key::Jump);
        in.beginFrame();
        benchmark::DoNotOptimize(in.axis("Horizontal"));
    }
}
BENCHMARK(BM_InputFrame);

struct Receiver : Component {
    float last = 0;
    void Set(float v) { last = v; }
    // The slider's binding names its target by the string "Set", so the method is described under
    // that same name.
    static void describe(Describe<Receiver>& d) { d.method("Set", &Receiver::Set); }
};

void BM_SliderEventCall(benchmark::State& state) {
    World world;
    TypeRegistry::global().add<Receiver>("BenchReceiver");
    SceneObject* o = world.createObject("S");
    auto* slider = o->add<Slider>();
    slider->onValueChanged.bindings.push_back({o->add<Receiver>(), "Set", Json()});
    float v = 0;
    for (auto _ : state) {
        // Steps 0.01, 0.02 and so on until just past 0.5, then back to 0, so each call passes a
        // value different from the one before.
        v = v > 0.5f ? 0.0f : v + 0.01f;
        slider->setValue(v);
    }
}
BENCHMARK(BM_SliderEventCall);

}  // namespace
}  // namespace wg
