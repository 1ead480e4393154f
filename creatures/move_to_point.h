#pragma once
// moveToPoint: drives its object along WayPoint by moving it forward and turning it gradually towards
// the current waypoint; at the last one it logs, and switches itself off for good (until enabled
// again). Closer than Stop counts as reached.
#include <vector>

#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class moveToPoint : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> WayPoint;
    int Index = 0;
    float Stop = 0.0f;
    float speed = 0.0f;
    float Rotaionspeed = 0.0f;
    bool isReached = false;
    Ref<AnimParams> Anim;

    static void describe(Describe<moveToPoint>& d) {
        d.field("WayPoint", &moveToPoint::WayPoint);
        d.field("Index", &moveToPoint::Index);
        d.field("Stop", &moveToPoint::Stop);
        d.field("speed", &moveToPoint::speed);
        d.field("Rotaionspeed", &moveToPoint::Rotaionspeed);
        d.field("isReached", &moveToPoint::isReached);
        d.field("Anim", &moveToPoint::Anim);
    }

    void onFirstTick() override;
    void onPhysicsTick() override;
    void onDeactivate() override { isReached = false; }

  private:
    Ref<SceneObject> ThisTransform;
};

}  // namespace wg
