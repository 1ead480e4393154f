// Scripts that tick as a run are ticked in the same order, and only when, they would be one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/slab_pool.h"
#include "engine/core/world.h"

namespace wg {
namespace {

struct Ticks {
    std::vector<std::string> order;  // object names, in the order their scripts ticked
    std::vector<size_t> runs;        // the size of each call a run class was given
};
Ticks ticks;

struct RunTicker : ScriptComponent {
    using TicksAsRun = RunTicker;
    void onTick() override { ticks.order.push_back(object().name()); }
    static void tickRun(ScriptComponent* const* scripts, size_t count) {
        ticks.runs.push_back(count);
        for (size_t i = 0; i < count; ++i) ticks.order.push_back(scripts[i]->object().name());
    }
};

// Derived without declaring a run of its own: its own tick, one by one.
struct OwnTicker : RunTicker {
    void onTick() override { ticks.order.push_back(object().name() + "!"); }
};

// Ticks one by one, and may switch an object off as it does.
struct Switcher : ScriptComponent {
    SceneObject* switchOff = nullptr;
    void onTick() override {
        ticks.order.push_back(object().name());
        if (switchOff) switchOff->setActive(false);
    }
};

// Names in creation order: R ticks as a run, S one by one, D derives from the run class.
std::vector<SceneObject*> build(World& world, const std::string& kinds) {
    std::vector<SceneObject*> made;
    for (char kind : kinds) {
        SceneObject* o = world.createObject(std::string(1, kind) + std::to_string(made.size()));
        if (kind == 'R') o->add<RunTicker>();
        if (kind == 'S') o->add<Switcher>();
        if (kind == 'D') o->add<OwnTicker>();
        made.push_back(o);
    }
    return made;
}

TEST(TickRun, NeighboursTickTogetherInListOrder) {
    World world;
    build(world, "RRSRRDR");
    ticks = {};
    world.frame(0.02);
    EXPECT_EQ(ticks.order, (std::vector<std::string>{"R0", "R1", "S2", "R3", "R4", "D5!", "R6"}));
    EXPECT_EQ(ticks.runs, (std::vector<size_t>{2, 2, 1}));
}

// However many steady frames came first (in which the runs' ends are learnt and kept).
TEST(TickRun, AScriptSwitchedOffEarlierInTheFrameIsLeftOut) {
    for (int steadyFrames : {0, 1, 3}) {
        SCOPED_TRACE(steadyFrames);
        World world;
        auto made = build(world, "RSRRR");
        for (int i = 0; i < steadyFrames; ++i) world.frame(0.02);
        made[1]->get<Switcher>()->switchOff = made[3];
        ticks = {};
        world.frame(0.02);
        EXPECT_EQ(ticks.order, (std::vector<std::string>{"R0", "S1", "R2", "R4"}));
        ticks = {};
        world.frame(0.02);  // switched off: its gap is gone and its neighbours make one run
        EXPECT_EQ(ticks.order, (std::vector<std::string>{"R0", "S1", "R2", "R4"}));
        EXPECT_EQ(ticks.runs, (std::vector<size_t>{1, 2}));
        made[1]->get<Switcher>()->switchOff = nullptr;
        made[3]->setActive(true);  // back at the end of the list, after a steady frame
        ticks = {};
        world.frame(0.02);
        EXPECT_EQ(ticks.order, (std::vector<std::string>{"R0", "S1", "R2", "R4", "R3"}));
        EXPECT_EQ(ticks.runs, (std::vector<size_t>{1, 3}));
    }
}

TEST(TickRun, ALongRunTicksEveryScriptOnce) {
    World world;
    auto made = build(world, std::string(1000, 'R'));
    ticks = {};
    world.frame(0.02);
    ASSERT_EQ(ticks.order.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(ticks.order[i], made[i]->name());
}

TEST(TickRun, AScriptAddedDuringTheFrameWaitsForItsFirstTick) {
    World world;
    auto made = build(world, "RR");
    world.frame(0.02);
    SceneObject* late = world.createObject("Late");
    late->add<RunTicker>();
    ticks = {};
    world.frame(0.02);  // its first tick comes before the ticks of the frame, so it joins the run
    EXPECT_EQ(ticks.order, (std::vector<std::string>{"R0", "R1", "Late"}));
    EXPECT_EQ(ticks.runs, (std::vector<size_t>{3}));
}

TEST(TickRun, AScriptSwitchedOnAgainTicksInTheRunAtOnce) {
    World world;
    auto made = build(world, "RRR");
    world.frame(0.02);
    made[0]->setActive(false);
    world.frame(0.02);
    made[0]->setActive(true);  // its first tick was had: it ticks this frame, from the end of the list
    ticks = {};
    world.frame(0.02);
    EXPECT_EQ(ticks.order, (std::vector<std::string>{"R1", "R2", "R0"}));
    EXPECT_EQ(ticks.runs, (std::vector<size_t>{3}));
}

TEST(SlabPool, SlotsAreOnCacheLinesAndComeBackForReuse) {
    SlabPool pool(100);
    std::vector<void*> slots;
    for (int i = 0; i < 600; ++i) {
        void* slot = pool.allocate(100);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slot) % SlabPool::kLine, 0u);
        slots.push_back(slot);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "a slot handed out twice";
    void* larger = pool.allocate(1000);  // a class derived from the pooled one
    EXPECT_EQ(reinterpret_cast<uintptr_t>(larger) % SlabPool::kLine, 0u);
    pool.release(larger, 1000);
    for (void* slot : slots) pool.release(slot, 100);
    void* again = pool.allocate(100);
    if (SlabPool::kPooled) {  // under AddressSanitizer a released slot is freed, to catch late use
        EXPECT_TRUE(std::binary_search(slots.begin(), slots.end(), again)) << "a released slot is used again";
    }
    pool.release(again, 100);
}

// A level freed in any order and loaded again gets its slots in address order, as the first did.
TEST(SlabPool, SlotsFreedInAnyOrderAreHandedOutAgainInAddressOrder) {
    if (!SlabPool::kPooled) GTEST_SKIP() << "under AddressSanitizer every slot is its own allocation";
    SlabPool pool(100);
    std::vector<void*> slots;
    for (int i = 0; i < 600; ++i) slots.push_back(pool.allocate(100));  // three slabs, the last part full
    std::vector<void*> shuffled = slots;
    std::mt19937 order(7);
    std::shuffle(shuffled.begin(), shuffled.end(), order);
    for (void* slot : shuffled) pool.release(slot, 100);
    std::vector<void*> again;
    for (int i = 0; i < 600; ++i) again.push_back(pool.allocate(100));
    EXPECT_TRUE(std::is_sorted(again.begin(), again.end()));
    pool.release(again[10], 100);
    pool.release(again[300], 100);
    EXPECT_EQ(pool.allocate(100), again[10]) << "the lowest free slot first";
    EXPECT_EQ(pool.allocate(100), again[300]);
    for (void* slot : again) pool.release(slot, 100);
}

}  // namespace
}  // namespace wg
