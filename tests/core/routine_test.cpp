// Routines and delayed calls: eager start, waits in game time, real time and frames, and their
// ending with the object that owns them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wg {
namespace {

// Checks when routines and delayed calls run, wait and end, by stepping a world in frames of a
// sixtieth of a second. The Routines fixture gives each test a fresh world with one Runner on a
// host object. Runner's routines append to its log as they pass each step, so the log after run()
// shows how far they came and in what order.
constexpr double kFrame = 1.0 / 60;

struct Runner : ScriptComponent {
    std::vector<std::string> log;
    TimedRoutine waitGame(double t) {
        log.push_back("start");
        co_await seconds(t);
        log.push_back("resumed");
    }
    TimedRoutine waitReal(double t) {
        co_await realSeconds(t);
        log.push_back("real");
    }
    TimedRoutine frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            log.push_back("frame");
        }
    }
};

struct Routines : ::testing::Test {
    World world;
    SceneObject* obj = world.createObject("Host");
    Runner* r = obj->add<Runner>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    r->startRoutine(r->waitGame(1.0));
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
}

TEST_F(Routines, ZeroWaitResumesNextFrameNotTheSame) {
    run(1);
    r->startRoutine(r->waitGame(0.0));
    EXPECT_EQ(r->log.size(), 1u);
    run(1);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    world.time().setTimeScale(0);
    r->startRoutine(r->waitGame(0.5));
    r->startRoutine(r->waitReal(0.5));
    run(120);
    // 120 frames make 2 s, so the 0.5 s real wait is over while game time has not moved. waitReal
    // logs nothing when it starts, hence the single start entry.
    EXPECT_EQ(r->log, (std::vector<std::string>{"start", "real"}));
    world.time().setTimeScale(1);
    run(31);
    EXPECT_EQ(r->log.back(), "resumed");
}

TEST_F(Routines, GameTimeWaitResumesOnTheFrameItIsDue) {
    r->startRoutine(r->waitGame(0.5));
    run(29);  // 0.483 s
    EXPECT_EQ(r->log.size(), 1u);
    run(1);  // 0.5 s
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(Routines, FloatGivenWaitResumesOnTheFrameItIsDue) {
    r->startRoutine(r->waitGame(0.1f));  // 0.1000000015: six frames at 60 fps, not seven
    run(6);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(Routines, DeactivationEndsRoutinesAndTheyDoNotComeBack) {
    r->startRoutine(r->waitGame(0.1));
    r->invokeAfter("Later", 0.1, [&] { r->log.push_back("invoked"); });
    EXPECT_TRUE(r->isInvoking("Later"));
    obj->setActive(false);
    EXPECT_FALSE(r->isInvoking("Later"));
    obj->setActive(true);
    // 30 frames make 0.5 s, well past the 0.1 s at which both would have fired had deactivation
    // merely paused them.
    run(30);
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
}

TEST_F(Routines, DisablingTheScriptAloneKeepsRoutinesRunning) {
    r->startRoutine(r->waitGame(0.1));
    r->setEnabled(false);
    run(10);
    EXPECT_EQ(r->log.back(), "resumed");
}

TEST_F(Routines, DestroyEndsRoutines) {
    r->startRoutine(r->frames(10));
    run(2);
    world.destroy(obj);
    run(5);
    EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
    obj->setActive(false);
    // Calling waitGame only creates the routine; its body first runs inside startRoutine, so a
    // refusal, shown by the 0, leaves the log empty.
    EXPECT_EQ(r->startRoutine(r->waitGame(0.1)), 0u);
    EXPECT_TRUE(r->log.empty());
}

TEST_F(Routines, RepeatedCallsAndCancelByName) {
    int calls = 0;
    r->invokeRepeating("Tick", 0.1, 0.1, [&] { ++calls; });
    // 0.55 s lies midway between the fifth call and a sixth at 0.6, so small rounding errors
    // cannot change the count.
    run(33);  // 0.55 s: calls at 0.1 .. 0.5
    EXPECT_EQ(calls, 5);
    r->cancelInvoke("Tick");
    run(30);
    EXPECT_EQ(calls, 5);
}

TEST_F(Routines, StopFromInsideTheRoutineEndsItAtItsNextWait) {
    struct SelfStopper : ScriptComponent {
        int steps = 0;
        TimedRoutine body() {
            ++steps;
            // Ends the object's routines while this one is still running: it carries on to the
            // wait below and is dropped there, so the second step is never counted.
            object().setActive(false);
            co_await nextFrame();
            ++steps;
        }
    };
    auto* s = obj->add<SelfStopper>();
    EXPECT_EQ(s->startRoutine(s->body()), 0u);
    obj->setActive(true);
    run(3);
    EXPECT_EQ(s->steps, 1);
    EXPECT_EQ(world.scheduler().count(), 0u);
}

}  // namespace
}  // namespace wg
