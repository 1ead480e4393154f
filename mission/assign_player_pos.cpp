/*
 * Moves the player once, at the first tick; if either reference is missing, the player stays where
 * it is.
 */
#include "mission/assign_player_pos.h"

namespace wg {

void AssignPlayerPos::describe(Describe<AssignPlayerPos>& d) {
    d.field("Player", &AssignPlayerPos::Player);
    d.field("Position", &AssignPlayerPos::Position);
}

void AssignPlayerPos::onFirstTick() {
    if (!Player || !Position) return;
    Player->setPosition(Position->position());
    Player->setRotation(Position->rotation());
}

}  // namespace wg
