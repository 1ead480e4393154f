#pragma once
// TaskController: the task sequence of one level. Its object's children are the task objects, in
// order; exactly one is shown at a time. Published in `instance` for the running level.
//
// Advances reported while a switch is pending merge into it: the one switch shows the task named by
// the number at the moment it happens.
//
// An advance that would take the number past the last task (or below the first) is brought back
// into range: the number becomes the last (or first) task's, and if that task is already the one
// shown nothing is switched, so the level never ends up with no task shown and the shown task's
// scripts are not restarted.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class TaskController : public ScriptComponent {
  public:
    static inline Ref<TaskController> instance;

    std::vector<Ref<SceneObject>> Tasks;
    int CurrentTaskNumber = 0;

    static void describe(Describe<TaskController>& d);

    void onFirstTick() override;

    void TaskUpdate(int TaskNum);

    bool switchPending() const { return OncePerCall; }

  private:
    TimedRoutine TaskSwitch();
    void showCurrentTask();

    bool OncePerCall = false;
};

}  // namespace wg
