// The frame runs its phases in one fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wg {
namespace {

// Shared by the component's hooks, its routine and the phase handlers, so their entries fall into
// a single sequence.
std::vector<std::string> order;

struct Recorder : ScriptComponent {
    void onFirstTick() override { order.push_back("first"); }
    void onPhysicsTick() override { order.push_back("physicsTick"); }
    void onTick() override { order.push_back("tick"); }
    void onLateTick() override { order.push_back("late"); }
    // The wait comes before the entry, so starting the routine records nothing, and each
    // resumption adds one "routine".
    TimedRoutine waiter() {
        for (;;) {
            co_await nextFrame();
            order.push_back("routine");
        }
    }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    World world;
    SceneObject* obj = world.createObject("R");
    auto* r = obj->add<Recorder>();
    r->startRoutine(r->waiter());
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Input, "input"},         {FramePhase::PhysicsStep, "physicsStep"},
        {FramePhase::Tweens, "tweens"},       {FramePhase::Navigation, "navigation"},
        {FramePhase::Animation, "animation"}, {FramePhase::Render, "render"},
        {FramePhase::EndOfFrame, "end"}};
    // The handler copies the pointer because it runs after the loop variable is gone. The pointer
    // leads to a string literal, which stays valid.
    for (auto& [phase, name] : phases) world.addPhaseHandler(phase, [n = name] { order.push_back(n); });
    order.clear();
    // A delta of exactly one fixed step, so the physics entries appear once.
    world.frame(0.02);
    EXPECT_EQ(order,
              (std::vector<std::string>{"input", "first", "physicsTick", "physicsStep", "tick", "routine",
                                        "tweens", "navigation", "animation", "late", "render", "end"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Counter : ScriptComponent {
        int steps = 0;
        void onPhysicsTick() override { ++steps; }
    };
    World world;
    auto* c = world.createObject("C")->add<Counter>();
    // A frame of 1/60 s is shorter than a step, so some frames run none and the remainder carries
    // over.
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(c->steps, 50);  // 1 s of game time in 0.02 s steps
    world.time().setTimeScale(0);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(c->steps, 50);
    // The counter is not reset: one real second at half scale is 0.5 s of game time, or 25 steps,
    // and 50 + 25 = 75.
    world.time().setTimeScale(0.5);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(c->steps, 75);
}

}  // namespace
}  // namespace wg
