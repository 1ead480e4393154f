#pragma once
// ParticleRunner: the world service that advances every active ParticleSystem once a frame, in
// FramePhase::Animation (after the ticks, routines and tweens have moved emitters and started
// effects, before the late ticks and the drawing), on scaled game time: particles stand still at
// time scale 0. Systems are advanced in the order they became active and draw from the world's one
// seeded random generator, so a run with the same seed makes the same particles.
#include <vector>

#include "engine/core/ref.h"

namespace wg {

class ParticleSystem;
class World;

class ParticleRunner {
  public:
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    void update(World& world, float dt);
    // The active systems (the desktop draws from this list, without searching the scene).
    const std::vector<Ref<ParticleSystem>>& systems() const { return live_; }
    // Particles alive in every active system.
    long long liveParticles() const;

    // Provides the service and hooks it into the frame; installing twice keeps the first.
    static ParticleRunner& install(World& world);

  private:
    std::vector<Ref<ParticleSystem>> live_;
};

}  // namespace wg
