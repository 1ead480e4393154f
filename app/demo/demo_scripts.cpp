/*
 * Three small scripts driven by the world's callbacks. The countdown advances in a routine that
 * sleeps between steps, the counter changes when one of its methods is called, and the walker
 * polls the input on each tick. The describe methods give the registry the fields and methods by
 * name.
 */
#include "app/demo/demo_scripts.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/store/saved_store.h"
#include "engine/ui/text_label.h"

namespace wg {

void DemoCountdown::describe(Describe<DemoCountdown>& d) {
    d.field("Interval", &DemoCountdown::Interval);
    d.field("Goal", &DemoCountdown::Goal);
    d.field("Ticks", &DemoCountdown::Ticks);
    d.field("Display", &DemoCountdown::Display);
    d.field("Finished", &DemoCountdown::Finished);
    d.method("Restart", &DemoCountdown::Restart);
}

// Ticks is not reset here, so the count goes on from the value the field holds; Restart is what
// begins at zero.
void DemoCountdown::onActivate() {
    show();
    startRoutine(countDown());
}

void DemoCountdown::Restart() {
    // The old routine must end before a new one starts, or both would raise Ticks and the count
    // would run too fast.
    stopAllRoutines();
    Ticks = 0;
    if (Finished) Finished->setActive(false);
    show();
    startRoutine(countDown());
}

TimedRoutine DemoCountdown::countDown() {
    // With Goal 3 and Ticks 0 this waits three times; with Ticks already at Goal it finishes
    // without waiting.
    while (Ticks < Goal) {
        co_await seconds(Interval);
        ++Ticks;
        show();
        world()->log().info("demo: tick " + std::to_string(Ticks));
    }
    if (Finished) Finished->setActive(true);
    world()->log().info("demo: countdown finished");
}

void DemoCountdown::show() {
    if (Display) Display->text = "Ticks: " + std::to_string(Ticks);
}

void DemoCounter::describe(Describe<DemoCounter>& d) {
    d.field("StoreKey", &DemoCounter::StoreKey);
    d.field("Presses", &DemoCounter::Presses);
    d.field("Display", &DemoCounter::Display);
    d.method("Press", &DemoCounter::Press);
    d.method("Add", &DemoCounter::Add);
    d.method("Reset", &DemoCounter::Reset);
}

void DemoCounter::onCreate() {
    // Without a store the count stays at the field's own value.
    if (auto* store = world()->service<SavedStore>()) Presses = store->getInt(StoreKey);
    if (Display) Display->text = "Presses: " + std::to_string(Presses);
}

void DemoCounter::Press() {
    Add(1);
}

void DemoCounter::Add(int amount) {
    Presses += amount;
    changed();
}

void DemoCounter::Reset() {
    Presses = 0;
    changed();
}

// Add and Reset both end here, so that store, label and log agree on the new count.
void DemoCounter::changed() {
    if (auto* store = world()->service<SavedStore>()) store->setInt(StoreKey, Presses);
    if (Display) Display->text = "Presses: " + std::to_string(Presses);
    world()->log().info("demo: presses " + std::to_string(Presses));
}

void DemoWalker::describe(Describe<DemoWalker>& d) {
    d.field("Speed", &DemoWalker::Speed);
}

void DemoWalker::onTick() {
    Input* input = world()->service<Input>();
    if (!input) return;
    // Scaled by the frame's time: at full axis, Speed 2 and a 0.02 s frame, the step is 0.04
    // units.
    float step = input->axis("Horizontal") * Speed * world()->time().deltaTime();
    object().translate(glm::vec3(step, 0.0f, 0.0f), true);
    if (input->buttonDown("Jump")) world()->log().info("demo: jump");
}

void registerDemoScripts(TypeRegistry& registry) {
    registry.add<DemoCountdown>("DemoCountdown");
    registry.add<DemoCounter>("DemoCounter");
    registry.add<DemoWalker>("DemoWalker");
}

}  // namespace wg
