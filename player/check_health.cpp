/*
 * Polls health each tick until it first reaches the threshold, then moves the task sequence once
 * through the shared TaskController.
 */
#include "player/check_health.h"

#include "mission/task_controller.h"

namespace wg {

namespace {

constexpr float kBranchHealth = 2.0f;

}  // namespace

void CheckHealth::describe(Describe<CheckHealth>& d) {
    d.field("Hp", &CheckHealth::Hp);
    d.field("SceneNumToSwitch", &CheckHealth::SceneNumToSwitch);
    d.field("hasSwitched", &CheckHealth::hasSwitched);
}

void CheckHealth::onFirstTick() {
    Hp = object().get<Health>();
}

void CheckHealth::onTick() {
    if (hasSwitched || !Hp || Hp->currentHealth > kBranchHealth) return;
    if (TaskController::instance) {
        // A SceneNumToSwitch of 3 stores 2 here, and TaskUpdate(1) takes the step on from there.
        TaskController::instance->CurrentTaskNumber = SceneNumToSwitch - 1;
        TaskController::instance->TaskUpdate(1);
    }
    hasSwitched = true;
}

}  // namespace wg
