/*
 * Copies local values without converting through world space, each time the object is activated; a
 * missing reference leaves the player unmoved.
 */
#include "mission/auto_assign_player_position.h"

namespace wg {

void AutoAssignPlayerPosition::describe(Describe<AutoAssignPlayerPosition>& d) {
    d.field("Player", &AutoAssignPlayerPosition::Player);
    d.field("PlayerPosition", &AutoAssignPlayerPosition::PlayerPosition);
}

void AutoAssignPlayerPosition::onActivate() {
    if (!Player || !PlayerPosition) return;
    Player->setLocalPosition(PlayerPosition->localPosition());
    Player->setLocalRotation(PlayerPosition->localRotation());
}

}  // namespace wg
