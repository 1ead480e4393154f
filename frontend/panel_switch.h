#pragma once
// PanelSwitch: a designer's control that shows some objects and hides others when a button calls
// Switch (opening a store panel from the menu and closing it again). The front end's scripts
// leave these moves to the scene, so the scene needs a bindable way to make them.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class PanelSwitch : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> hide;
    std::vector<Ref<SceneObject>> show;

    static void describe(Describe<PanelSwitch>& d) {
        d.field("hide", &PanelSwitch::hide);
        d.field("show", &PanelSwitch::show);
        d.method("Switch", &PanelSwitch::Switch);
    }

    // Hides first, so an object in both lists ends up shown.
    void Switch() {
        for (auto& o : hide)
            if (o) o->setActive(false);
        for (auto& o : show)
            if (o) o->setActive(true);
    }
};

}  // namespace wg
