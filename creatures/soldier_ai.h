#pragma once
// SoldierAI: a marker the soldier prefabs carry; it has no fields and no behaviour.
#include "engine/core/scene_object.h"

namespace wg {

class SoldierAI : public ScriptComponent {};

}  // namespace wg
