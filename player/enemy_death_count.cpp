/*
 * Counts deaths against a target and reports the matching one to the task sequence or the game
 * manager. onDeath finds the counters by their place in the scene tree, so one on the dying object
 * itself is not consulted.
 */
#include "player/enemy_death_count.h"

#include "level/game_manager.h"
#include "mission/task_controller.h"
#include "platform/character/health.h"

namespace wg {

void EnemyDeathCount::describe(Describe<EnemyDeathCount>& d) {
    d.field("HowManyToKill", &EnemyDeathCount::HowManyToKill);
    d.field("HasKilled", &EnemyDeathCount::HasKilled);
    d.field("hasNextScene", &EnemyDeathCount::hasNextScene);
    d.method("KillCount", &EnemyDeathCount::KillCount);
}

void EnemyDeathCount::KillCount() {
    ++HasKilled;
    // Equality makes it fire on one count only: with a target of 3, the counts 1, 2 and 4 return
    // here.
    if (HasKilled != HowManyToKill) return;
    if (hasNextScene) {
        if (TaskController::instance) TaskController::instance->TaskUpdate(1);
    } else if (gameManager::instance) {
        gameManager::instance->OnLevelComplete();
    }
}

void EnemyDeathCount::onDeath(Health& dying) {
    SceneObject* parent = dying.object().parent();
    if (!parent) return;
    // The grandparent is read first: the parent's counter may end the level and change the scene.
    Ref<SceneObject> grandparent(parent->parent());
    if (auto* counter = parent->get<EnemyDeathCount>()) counter->KillCount();
    if (grandparent)
        if (auto* counter = grandparent->get<EnemyDeathCount>()) counter->KillCount();
}

}  // namespace wg
