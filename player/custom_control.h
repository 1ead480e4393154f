#pragma once
// CustomControl: says whether the game runs with mobile controls. Published in `instance` at
// creation. Inside the engine's editor IsMobile is the opposite of IsPc; everywhere else (the game
// never runs in an editor) it is true.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class CustomControl : public ScriptComponent {
  public:
    static inline Ref<CustomControl> instance;

    bool IsMobile = false;
    bool IsPc = false;

    static void describe(Describe<CustomControl>& d);

    void onCreate() override;
};

}  // namespace wg
