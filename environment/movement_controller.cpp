#include "environment/movement_controller.h"

#include <cassert>

#include "engine/core/world.h"

namespace wg {

glm::vec3 MovementController::reach() const {
    return {moveX ? amplitude.x : 0.0f, moveY ? amplitude.y : 0.0f, moveZ ? amplitude.z : 0.0f};
}

SwayBank& MovementController::bank() const {
    return SwayBank::of(*world());
}

void MovementController::fieldsWritten() {
    if (slot_ != SwayBank::kNoSlot) bank().reshape(slot_, reach(), speed);
}

void MovementController::onCreate() {
    initialOffsets = object().position();
    counter = 0.0f;
}

void MovementController::onActivate() {
    slot_ = bank().add(this, &object(), {initialOffsets, reach(), speed, counter});
}

void MovementController::onDeactivate() {
    counter = bank().remove(slot_);
    slot_ = SwayBank::kNoSlot;
}

void MovementController::onTick() {
    bank().sway(slot_, 1, world()->time().deltaTime());
}

// The run's scripts joined the tick list in the order they took their slots, so once the bank is
// settled they hold consecutive slots; the ends are checked, and a run that somehow does not is
// swayed one script at a time.
void MovementController::tickRun(ScriptComponent* const* scripts, size_t count) {
    auto* firstMover = static_cast<MovementController*>(scripts[0]);
    SwayBank& bank = firstMover->bank();
    const float deltaTime = firstMover->world()->time().deltaTime();
    bank.settle();
    const uint32_t first = firstMover->slot_;
    if (static_cast<MovementController*>(scripts[count - 1])->slot_ == first + count - 1) {
        for (size_t i = 0; i < count; ++i)
            assert(static_cast<MovementController*>(scripts[i])->slot_ == first + i);
        bank.sway(first, count, deltaTime);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        bank.sway(static_cast<MovementController*>(scripts[i])->slot_, 1, deltaTime);
}

}  // namespace wg
