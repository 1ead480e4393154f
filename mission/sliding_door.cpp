/*
 * Starts one tween per door and tracks it by IsTweeining, which is set as the tween starts and
 * cleared by DoorOpened from the tween's callback. Calls from other scripts and the space key both
 * go through OpenTheDoor.
 */
#include "mission/sliding_door.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween_runner.h"
#include "level/game_manager.h"

namespace wg {

void SlidingDoor::DoorAndPosition::describe(Describe<DoorAndPosition>& d) {
    d.field("MoveToPoint", &DoorAndPosition::MoveToPoint);
    d.field("Door", &DoorAndPosition::Door);
    d.field("IsTweeining", &DoorAndPosition::IsTweeining);
    d.field("TimeToOpen", &DoorAndPosition::TimeToOpen);
}

void SlidingDoor::describe(Describe<SlidingDoor>& d) {
    d.field("MoveAbleDoors", &SlidingDoor::MoveAbleDoors);
    d.field("IsLevelCompleteDoor", &SlidingDoor::IsLevelCompleteDoor);
    d.method("OpenTheDoor", &SlidingDoor::OpenTheDoor);
    d.method("CloseTheDoor", &SlidingDoor::CloseTheDoor);
}

void SlidingDoor::onTick() {
    if (auto* input = world()->service<Input>(); input && input->keyUp(Key::Space)) OpenTheDoor();
}

void SlidingDoor::OpenTheDoor() {
    auto* tweens = world()->service<TweenRunner>();
    if (!tweens) return;
    // The callback may run after this component is gone, so it holds this reference and tests it
    // first.
    Ref<SlidingDoor> self(this);
    bool started = false;
    for (size_t i = 0; i < MoveAbleDoors.size(); ++i) {
        DoorAndPosition& entry = MoveAbleDoors[i];
        // Only moving or missing doors are skipped; one that is already open is sent to its end
        // point again.
        if (entry.IsTweeining || !entry.Door) continue;
        entry.IsTweeining = true;  // before the tween: a callback must never find it still unset
        started = true;
        // Captures the index, not the entry's address, which would dangle if the vector
        // reallocated while the door moves.
        tweens->moveLocal(*entry.Door, entry.MoveToPoint, entry.TimeToOpen, Ease::OutBack, [self, i] {
            if (self) self->DoorOpened(i);
        });
    }
    // A door set that carries a sound source sounds as its doors start to slide.
    if (AudioSource* sound = started ? object().get<AudioSource>() : nullptr) sound->play();
}

void SlidingDoor::DoorOpened(size_t entry) {
    if (entry < MoveAbleDoors.size()) MoveAbleDoors[entry].IsTweeining = false;
    // Reached once per finished door, so the first to arrive already reports the level complete.
    if (IsLevelCompleteDoor && gameManager::instance) gameManager::instance->OnLevelComplete();
}

}  // namespace wg
