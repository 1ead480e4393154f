/*
 * Each play is counted and stamped with the world's time; the effect then reads as playing for
 * less than `duration` seconds, while active and enabled.
 */
#include "player/particle_effect.h"

#include "engine/core/world.h"

namespace wg {

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("duration", &ParticleEffect::duration);
    d.method("Play", &ParticleEffect::play);
}

void ParticleEffect::play() {
    ++plays_;
    if (World* w = world()) startedAt_ = w->time().time();
}

bool ParticleEffect::isPlaying() const {
    World* w = world();
    return plays_ > 0 && w && isActiveAndEnabled() && w->time().time() - startedAt_ < duration;
}

}  // namespace wg
