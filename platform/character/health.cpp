/*
 * Tracks damage and runs the one-time death sequence. Damage() and InstantDeath() both end in
 * die(), and onTick() then advances the fall frame by frame.
 */
#include "platform/character/health.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/character/character_hooks.h"

namespace wg {

void Health::Damage(float amount) {
    if (dead_ || !(amount > 0)) return;
    currentHealth = std::max(currentHealth - amount, 0.0f);
    if (currentHealth <= 0) die();
}

void Health::InstantDeath() {
    if (dead_) return;
    currentHealth = 0;
    die();
}

void Health::addDeathListener(Component& owner, std::function<void(Health&)> listener) {
    listeners_.push_back(Listener{Ref<Component>(&owner), std::move(listener)});
}

void Health::onTick() {
    if (fall_.falling())
        if (World* w = world()) fall_.advance(object(), w->time().deltaTime());
}

void Health::die() {
    // Set before anything is called, so a hook or listener that deals damage again cannot start a
    // second death.
    dead_ = true;
    if (fallOnDeath) fall_.start();
    Ref<Health> self(this);
    if (const DeathHook& hook = deathHook()) hook(*this);
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // Iterating over a copy lets a listener add another during the call; the added one is not told
    // of this death.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        if (self && l.owner) l.call(*this);
    if (!self) return;
    for (const Ref<SceneObject>& o : activateOnDeath)
        if (o) o->setActive(true);
}

}  // namespace wg
