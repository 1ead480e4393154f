#pragma once

namespace wg {

class TypeRegistry;

// Scene-file types of the kit: Health, ThirdPersonPlayer, Footsteps, RigidbodyCharacter, Turret.
void registerCharacterKit(TypeRegistry& registry);

}  // namespace wg
