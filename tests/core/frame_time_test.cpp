// Frames stay bounded: the time scale has a limit, and one frame runs a bounded number of physics
// steps whatever its real delta.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"

namespace wg {
namespace {

struct StepCounter : ScriptComponent {
    int steps = 0;
    void onPhysicsTick() override { ++steps; }
};

int linesContaining(const Log& log, std::string_view text) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

TEST(FrameTime, TimeScalesOutsideTheLimitAreRefusedAndTheScaleStays) {
    const float inf = std::numeric_limits<float>::infinity();
    const float refused[] = {inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e30f, 1e6f, 100.5f};
    for (float scale : refused) {
        World world;
        world.time().setTimeScale(0.25f);
        EXPECT_FALSE(world.time().setTimeScale(scale)) << scale;
        EXPECT_FLOAT_EQ(world.time().timeScale(), 0.25f) << scale;
        EXPECT_EQ(linesContaining(world.log(), "refused: it is a number from 0 to 100; it stays at 0.25"), 1)
            << scale;
    }
    const std::pair<float, float> accepted[] = {{0, 0}, {0.25f, 0.25f}, {100, 100}, {-3, 0}};
    for (auto [scale, kept] : accepted) {
        World world;
        EXPECT_TRUE(world.time().setTimeScale(scale)) << scale;
        EXPECT_FLOAT_EQ(world.time().timeScale(), kept);
        EXPECT_TRUE(world.log().lines().empty());
    }
}

// A stall of the desktop (or the highest time scale) would otherwise owe thousands of steps, each
// frame longer than the last.
TEST(FrameTime, AFrameRunsAtMostItsCapOfPhysicsStepsAndDropsTheRest) {
    const struct {
        double realDelta;
        float scale;
        int steps;  // in the first frame
    } cases[] = {{1e6, 1, Time::kMaxStepsPerFrame},
                 {std::numeric_limits<double>::infinity(), 1, Time::kMaxStepsPerFrame},
                 {1.0 / 60, 100, Time::kMaxStepsPerFrame},
                 {0.5, 1, 25},
                 {std::numeric_limits<double>::infinity(), 0, 0}};
    for (const auto& c : cases) {
        World world;
        auto* counter = world.createObject("C")->add<StepCounter>();
        world.time().setTimeScale(c.scale);
        world.frame(c.realDelta);
        EXPECT_EQ(counter->steps, c.steps) << c.realDelta << " at " << c.scale;
        EXPECT_NEAR(world.time().time(), c.steps * Time::kFixedStep, 1e-9);
        EXPECT_TRUE(std::isfinite(world.time().time()));
        world.frame(c.realDelta);
        EXPECT_EQ(counter->steps, 2 * c.steps);
        const bool capped = c.steps == Time::kMaxStepsPerFrame;
        EXPECT_EQ(linesContaining(world.log(), "game time beyond them is dropped"), capped ? 1 : 0)
            << "told once, and only when time was dropped";
    }
}

// Game-time waits follow the capped game time, so they stay in step with the physics.
TEST(FrameTime, GameTimeWaitsFollowTheCappedTime) {
    struct Waiter : ScriptComponent {
        bool done = false;
        TimedRoutine wait() {
            co_await seconds(1.5);
            done = true;
        }
    };
    World world;
    auto* w = world.createObject("W")->add<Waiter>();
    w->startRoutine(w->wait());
    world.frame(1000);
    EXPECT_FALSE(w->done);  // one second of game time has passed, not a thousand
    world.frame(1000);
    EXPECT_TRUE(w->done);
}

}  // namespace
}  // namespace wg
