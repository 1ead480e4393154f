#pragma once
// MiniMapItem: tells the minimap which object to follow, at its first tick.
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "platform/minimap/minimap.h"

namespace wg {

class MiniMapItem : public ScriptComponent {
  public:
    Ref<SceneObject> MiniMapTarget;
    Ref<Minimap> MiniMap;

    static void describe(Describe<MiniMapItem>& d) {
        d.field("MiniMapTarget", &MiniMapItem::MiniMapTarget);
        d.field("MiniMap", &MiniMapItem::MiniMap);
    }

    void onFirstTick() override;
};

}  // namespace wg
