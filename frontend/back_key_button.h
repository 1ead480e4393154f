#pragma once
// BackKeyButton: on a screen whose way back is a button, the device's back key presses the first
// of `buttons` that can take a click, as a click would (the separate level selection's BACK).
#include <vector>

#include "engine/core/script_component.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/ui/button.h"
#include "frontend/screen_objects.h"

namespace wg {

class BackKeyButton : public ScriptComponent {
  public:
    std::vector<Ref<Button>> buttons;

    static void describe(Describe<BackKeyButton>& d) { d.field("buttons", &BackKeyButton::buttons); }

    void onTick() override {
        const Input* input = world()->service<Input>();
        if (input && input->keyDown(Key::Back)) front::pressFirstClickable(buttons);
    }
};

}  // namespace wg
