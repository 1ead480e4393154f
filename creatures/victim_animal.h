#pragma once
// VictimAnimal: a marker the scenes put on animals; it has no fields and no behaviour.
#include "engine/core/scene_object.h"

namespace wg {

class VictimAnimal : public ScriptComponent {};

}  // namespace wg
