/*
 * Keeps a 1-based task number over a list of child objects and shows the matching one. TaskUpdate
 * changes the number at once, while the switch comes a second later through TaskSwitch and
 * showCurrentTask.
 */
#include "mission/task_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "level/game_manager.h"

namespace wg {

void TaskController::describe(Describe<TaskController>& d) {
    d.field("Tasks", &TaskController::Tasks);
    d.field("CurrentTaskNumber", &TaskController::CurrentTaskNumber);
    d.method("TaskUpdate", &TaskController::TaskUpdate);
}

void TaskController::onFirstTick() {
    if (!instance) instance = this;
    Tasks.clear();
    for (auto& child : object().children()) Tasks.emplace_back(child.get());
    // A scene value of 0 becomes 1, the number of the first child.
    CurrentTaskNumber += 1;
}

void TaskController::TaskUpdate(int TaskNum) {
    CurrentTaskNumber += TaskNum;
    startRoutine(TaskSwitch());
    if (gameManager::instance) gameManager::instance->FadingImg();
}

TimedRoutine TaskController::TaskSwitch() {
    // Updates during a pending wait share its switch: two steps of 1 from task 1 show task 3
    // directly, without task 2 in between.
    if (OncePerCall) co_return;
    OncePerCall = true;
    co_await seconds(1);
    showCurrentTask();
    OncePerCall = false;
}

void TaskController::showCurrentTask() {
    const int count = static_cast<int>(Tasks.size());
    if (count == 0) return;
    const int wanted = CurrentTaskNumber;
    if (wanted < 1 || wanted > count) {
        CurrentTaskNumber = std::clamp(wanted, 1, count);
        world()->log().error("TaskController: task " + std::to_string(wanted) + " is out of range 1.." +
                             std::to_string(count) + "; showing task " + std::to_string(CurrentTaskNumber));
        SceneObject* target = Tasks[CurrentTaskNumber - 1].get();
        // With 3 tasks, 4 is clamped to 3; if task 3 is already on, it is left alone instead of
        // being switched off and on.
        if (target && target->activeSelf()) return;
    }
    for (auto& task : Tasks)
        if (task) task->setActive(false);
    if (SceneObject* target = Tasks[CurrentTaskNumber - 1].get()) target->setActive(true);
}

}  // namespace wg
