// The task sequence: one-second switches that merge, jumps, switches held by a pause, the
// delayed advance, an advance past the last task, and parking reports.
#include <gtest/gtest.h>

#include "engine/anim/anim_params.h"
#include "mission/auto_task_update.h"
#include "mission/task_controller.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

struct TaskSequence : PlayScene {
    TaskController* tasks = nullptr;
    SceneObject* task[4] = {};
    AnimParams* fade = nullptr;

    // Tasks beyond `count` stay null in the array, which is why shownTask() tests the pointer
    // first.
    void startWithTasks(int count = 4) {
        start(1);
        auto* fading = child(root, "Fading");
        fade = fading->add<AnimParams>();
        fade->declareBool("IsFade");
        manager->Fading = fading;
        auto* controllerObject = child(level(0), "Mission");
        for (int i = 0; i < count; ++i) {
            task[i] = child(controllerObject, "Task" + std::to_string(i + 1));
            task[i]->setActive(i == 0);
        }
        // Added after the tasks exist, because the controller gathers its list from its children;
        // no test fills Tasks by hand.
        tasks = controllerObject->add<TaskController>();
        world.frame(kFrame);
    }
    // Gives the number of the shown task, counted from one, 0 when none is shown and -1 when
    // several are. A switch that left the old task visible would therefore fail the comparison.
    int shownTask() const {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (task[i] && task[i]->activeSelf()) shown = shown ? -1 : i + 1;
        return shown;
    }
};

TEST_F(TaskSequence, FirstTickMakesTaskOneCurrentAndKeepsTheScene) {
    startWithTasks();
    EXPECT_EQ(TaskController::instance.get(), tasks);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
    EXPECT_EQ(tasks->Tasks.size(), 4u);
    EXPECT_EQ(shownTask(), 1);
}

// The number and the picture change at different times: CurrentTaskNumber is 2 as soon as the call
// returns, while task 1 stays visible for another second behind the fade.
TEST_F(TaskSequence, AdvanceFadesAtOnceAndSwitchesOneSecondLater) {
    startWithTasks();
    tasks->TaskUpdate(1);
    EXPECT_TRUE(fade->getBool("IsFade"));
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    run(0.95);
    EXPECT_EQ(shownTask(), 1);
    run(0.1);
    EXPECT_EQ(shownTask(), 2);
    EXPECT_FALSE(tasks->switchPending());
}

TEST_F(TaskSequence, AdvancesWithinASecondMergeIntoOneSwitch) {
    startWithTasks();
    tasks->TaskUpdate(1);
    run(0.3);
    // Lowered by hand, so that the next check proves the second advance raises the fade again.
    fade->setBool("IsFade", false);
    tasks->TaskUpdate(1);
    EXPECT_TRUE(fade->getBool("IsFade"));
    bool sawTaskTwo = false;
    // Looks at every frame, since a short appearance of task 2 would be missed by a check at the
    // end. The 70 frames last about 1.17 s, enough for the switch wherever in that second it
    // falls.
    for (int i = 0; i < 70; ++i) {
        world.frame(kFrame);
        sawTaskTwo = sawTaskTwo || task[1]->activeSelf();
    }
    EXPECT_FALSE(sawTaskTwo);
    EXPECT_EQ(shownTask(), 3);
}

// TaskUpdate adds its argument to CurrentTaskNumber: 1 + 2 shows task 3, and after the number is
// rewritten to 1, 1 + 1 shows task 2.
TEST_F(TaskSequence, JumpsByTwoOrByARewrittenNumber) {
    startWithTasks();
    tasks->TaskUpdate(2);
    run(1.05);
    EXPECT_EQ(shownTask(), 3);
    tasks->CurrentTaskNumber = 1;  // a health check sending the sequence back to task 2
    tasks->TaskUpdate(1);
    run(1.05);
    EXPECT_EQ(shownTask(), 2);
}

// A pause holds back the switch but not the number. None of the 3 s spent paused counts towards
// the switch, which still needs its whole second after Resume().
TEST_F(TaskSequence, SwitchDuringPauseWaitsForGameTime) {
    startWithTasks();
    manager->Pause();
    tasks->TaskUpdate(1);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    run(3);
    EXPECT_EQ(shownTask(), 1);
    manager->Resume();
    run(0.95);
    EXPECT_EQ(shownTask(), 1);
    run(0.1);
    EXPECT_EQ(shownTask(), 2);
}

// With three tasks, 3 + 1 leads to a task that doesn't exist. The number ends at 3 again, task 3
// stays visible, and the log records the attempt.
TEST_F(TaskSequence, AdvancePastTheLastTaskKeepsTheLastShown) {
    startWithTasks(3);
    tasks->TaskUpdate(2);
    run(1.05);
    EXPECT_EQ(shownTask(), 3);
    tasks->TaskUpdate(1);
    run(1.05);
    EXPECT_EQ(shownTask(), 3);
    EXPECT_EQ(tasks->CurrentTaskNumber, 3);
    EXPECT_TRUE(world.log().contains("out of range"));
}

// Task 2 appears at about 1 s, its 5 s delay ends at about 6 s, and the switch takes one more
// second. The checks at 6.95 s and 7.05 s therefore sit on both sides of the change to task 3.
TEST_F(TaskSequence, AutoTaskUpdateAdvancesOnceAfterItsDelay) {
    startWithTasks();
    auto* automatic = task[1]->add<AutoTaskUpdate>();
    task[1]->setActive(false);
    automatic->Delay = 5;
    tasks->TaskUpdate(1);
    run(1.05);
    EXPECT_EQ(shownTask(), 2);
    run(5.9);
    EXPECT_EQ(shownTask(), 2);
    run(0.1);
    EXPECT_EQ(shownTask(), 3);
    EXPECT_TRUE(automatic->IsOnce);
    // A direct call after the automatic one changes nothing, because IsOnce is already set;
    // otherwise the number would be 4.
    automatic->TaskUpdater();
    EXPECT_EQ(tasks->CurrentTaskNumber, 3);
}

// No frames are needed here, since the number changes during the call. The second report comes
// after the failure and leaves it at 2.
TEST_F(TaskSequence, ParkingAdvancesOnlyWhileTheLevelHasNotFailed) {
    startWithTasks();
    manager->OnPark();
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    manager->OnLevelFail();
    manager->OnPark();
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
}

}  // namespace
}  // namespace wg::testing
