/*
 * Takes health from a player-tagged object on every entry, so going out and in again turns 100
 * into 80.
 */
#include "mission/new_behaviour_script.h"

#include "engine/physics/collider.h"
#include "platform/character/health.h"

namespace wg {

namespace {

constexpr float kHurt = 10;

}  // namespace

void NewBehaviourScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (auto* health = other.object().get<Health>()) health->currentHealth -= kHurt;
}

}  // namespace wg
