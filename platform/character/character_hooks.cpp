/*
 * Holds both hooks in function-local statics, built on first use, so installing one does not
 * depend on static initialisation order. Setting a hook replaces the previous one.
 */
#include "platform/character/character_hooks.h"

namespace wg {

namespace {

DeathHook& deathSlot() {
    static DeathHook hook;
    return hook;
}

FootstepHook& footstepSlot() {
    static FootstepHook hook;
    return hook;
}

}  // namespace

void setDeathHook(DeathHook hook) {
    deathSlot() = std::move(hook);
}

void setFootstepHook(FootstepHook hook) {
    footstepSlot() = std::move(hook);
}

const DeathHook& deathHook() {
    return deathSlot();
}

const FootstepHook& footstepHook() {
    return footstepSlot();
}

}  // namespace wg
