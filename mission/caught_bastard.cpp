/*
 * Fills a gauge while an enemy is in the trigger volume and drains it otherwise. The enter and
 * exit handlers only set a flag; the dwell handler fills through InRangeStep and the physics tick
 * drains, so the flag keeps the two apart. RangeTimer holds the value and the image displays it.
 */
#include "mission/caught_bastard.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "level/game_manager.h"
#include "mission/task_controller.h"

namespace wg {

namespace {

// With one collider inside, an empty gauge fills in 1 / 0.1 = 10 seconds.
constexpr float kFillPerSecond = 0.1f;
constexpr double kAdvanceDelay = 1;

}  // namespace

void CaughtBastard::describe(Describe<CaughtBastard>& d) {
    d.field("RangeTimer", &CaughtBastard::RangeTimer);
    d.field("IsInRange", &CaughtBastard::IsInRange);
    d.field("isOnce", &CaughtBastard::isOnce);
    d.method("OnReset", &CaughtBastard::OnReset);
}

void CaughtBastard::onFirstTick() {
    if (gameManager::instance) CaughtFillImg = gameManager::instance->CaughtFillImg;
}

void CaughtBastard::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Enemy")) IsInRange = true;
}

void CaughtBastard::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Enemy")) IsInRange = false;
}

// The collider itself is not checked: while the flag is set, whichever one dwells here adds its
// own step.
void CaughtBastard::onTriggerDwell(Collider&) {
    if (IsInRange) InRangeStep();
}

void CaughtBastard::onPhysicsTick() {
    if (!CaughtFillImg || !(CaughtFillImg->fillAmount() > 0) || IsInRange) return;
    RangeTimer -= kFillPerSecond * stepTime();
    CaughtFillImg->setFillAmount(RangeTimer);
}

void CaughtBastard::OnReset() {
    IsInRange = false;
}

void CaughtBastard::InRangeStep() {
    if (isOnce) return;
    if (RangeTimer < 1) {
        RangeTimer += kFillPerSecond * stepTime();
        if (CaughtFillImg) CaughtFillImg->setFillAmount(RangeTimer);
        return;
    }
    // Set before the reports, so later dwell calls return at the top and the capture is reported
    // once.
    isOnce = true;
    world()->log().info("Caught");
    if (gameManager::instance) gameManager::instance->OnParkedImg();
    startRoutine(AdvanceAfterCapture());
    if (CaughtFillImg)
        if (SceneObject* panel = CaughtFillImg->object().parent()) panel->setActive(false);
}

TimedRoutine CaughtBastard::AdvanceAfterCapture() {
    co_await seconds(kAdvanceDelay);
    if (TaskController::instance) TaskController::instance->TaskUpdate(1);
}

float CaughtBastard::stepTime() const {
    return world()->time().fixedDeltaTime();
}

}  // namespace wg
