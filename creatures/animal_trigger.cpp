/*
 * Passes an entering player to the AttackingAnimal found through getInParent, setting its target
 * before announcing the detection.
 */
#include "creatures/animal_trigger.h"

#include "engine/physics/collider.h"

namespace wg {

void AnimalTrigger::onFirstTick() {
    AI = object().getInParent<AttackingAnimal>();
}

void AnimalTrigger::onTriggerEnter(Collider& other) {
    if (!AI || !other.object().compareTag("Player")) return;
    AI->target = &other.object();
    AI->CallOnPlayerDetect();
}

}  // namespace wg
