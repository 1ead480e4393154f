#pragma once
// gameManager: the level run controller of the play scene, published in `instance`.
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class gameManager : public ScriptComponent {
public:
    static inline Ref<gameManager> instance;
};

}  // namespace wg
