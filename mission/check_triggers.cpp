/*
 * Dispatches on the tag of each volume entered. Every entry starts its own ReactTo coroutine with
 * a reference to the volume and a copy of its tag. IsOnce and IsCollide limit the parking and
 * damage reactions to one each, while the others repeat on every entry; leaving a volume matters
 * only for water.
 */
#include "mission/check_triggers.h"

#include "engine/physics/collider.h"
#include "level/game_manager.h"
#include "mission/sliding_door.h"
#include "mission/task_controller.h"
#include "platform/character/health.h"
#include "platform/minimap/minimap_marker.h"
#include "player/foot_step_splash.h"

namespace wg {

namespace {

constexpr double kParkDelay = 1.5;

// Depth-first search that tests the root itself before its children and returns the first match,
// or null.
SceneObject* findByNameBelow(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& child : root.children())
        if (SceneObject* found = findByNameBelow(*child, name)) return found;
    return nullptr;
}

}  // namespace

void CheckTriggers::describe(Describe<CheckTriggers>& d) {
    d.field("IsOnce", &CheckTriggers::IsOnce);
    d.field("IsCollide", &CheckTriggers::IsCollide);
}

void CheckTriggers::onTriggerEnter(Collider& volume) {
    startRoutine(ReactTo(Ref<SceneObject>(&volume.object()), volume.object().tag()));
}

void CheckTriggers::onTriggerExit(Collider& volume) {
    if (volume.object().compareTag("Water") && FootStepSplash::instance)
        FootStepSplash::instance->IsSplash = false;
}

// The tag is taken at entry: the volume may be gone, or retagged, by the time the parking wait ends.
TimedRoutine CheckTriggers::ReactTo(Ref<SceneObject> volume, std::string tag) {
    if (tag == "Target" && !IsOnce) {
        if (gameManager::instance) {
            gameManager::instance->FadingImg();
            // Tested again so that a manager which vanished during FadingImg is not called.
            if (gameManager::instance) gameManager::instance->OnParkedImg();
        }
        // Set before the wait, so entering another target within the 1.5 seconds does not park
        // twice.
        IsOnce = true;
        co_await seconds(kParkDelay);
        if (gameManager::instance) gameManager::instance->OnPark();
    }
    if (tag == "GameOver" && gameManager::instance) gameManager::instance->OnLevelFail();
    if (tag == "Water" && FootStepSplash::instance) FootStepSplash::instance->IsSplash = true;
    if (tag == "Cage" && TaskController::instance) TaskController::instance->TaskUpdate(1);
    if (tag == "Door" && volume) OpenDoorOf(*volume);
    if (tag == "Damage" && !IsCollide) {
        if (auto* health = object().get<Health>()) health->InstantDeath();
        // Set even when the object carries no Health, so the first entry uses up the reaction.
        IsCollide = true;
    }
}

void CheckTriggers::OpenDoorOf(SceneObject& volume) {
    // Tells whether the volume still exists after OpenTheDoor, which the plain C++ reference
    // cannot.
    Ref<SceneObject> guard(&volume);
    if (auto* door = volume.get<SlidingDoor>()) door->OpenTheDoor();
    if (!guard) return;
    if (auto* marker = volume.getInChildren<MinimapMarker>())
        marker->object().setActive(false);
    else if (SceneObject* named = findByNameBelow(volume, kMiniMapMarkerName))
        named->setActive(false);
}

}  // namespace wg
