#pragma once
// AnimationSystem: the world service that advances every active AnimParams once per frame in
// FramePhase::Animation: first the state graph (state callbacks), then, where asked for, the IK pass.
#include <vector>

#include "engine/core/ref.h"

namespace wg {

class AnimParams;
class World;

class AnimationSystem {
  public:
    void add(AnimParams& a);
    void remove(AnimParams& a);
    void update(float dt);
    size_t count() const { return live_.size(); }

    // Provides the service and hooks it into the frame.
    static AnimationSystem& install(World& world);

  private:
    std::vector<Ref<AnimParams>> live_;
};

}  // namespace wg
