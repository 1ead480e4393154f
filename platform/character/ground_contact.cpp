/*
 * Asks the CharacterMover first, so its answer decides when an object carries both kinds, and the
 * RigidbodyCharacter is not consulted.
 */
#include "platform/character/ground_contact.h"

#include "engine/physics/character_mover.h"
#include "platform/character/rigidbody_character.h"

namespace wg {

bool characterOnGround(const SceneObject& character) {
    if (auto* mover = character.get<CharacterMover>()) return mover->isGrounded();
    if (auto* body = character.get<RigidbodyCharacter>()) return body->isGrounded();
    return true;
}

}  // namespace wg
