#pragma once
// Whether a character stands on the ground, as its mover sees it: a CharacterMover or a
// RigidbodyCharacter on the object; an object with neither counts as standing.
#include "engine/core/scene_object.h"

namespace wg {

bool characterOnGround(const SceneObject& character);

}  // namespace wg
