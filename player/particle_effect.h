#pragma once
// ParticleEffect: the name older scene files give a particle system. It is a ParticleSystem with
// the look those files were made with in mind, a short puff: twelve particles at the start of each
// play, over `duration` seconds (the field they set). Every ParticleSystem field may be set as well.
#include "engine/particles/particle_system.h"
#include "engine/reflect/describe.h"

namespace wg {

class ParticleEffect : public ParticleSystem {
  public:
    ParticleEffect() {
        bursts = {ParticleBurst{0, 12}};
        lifetime = 0.6f;
        speed = 1.5f;
        spread = 40;
        gravity = {0, -4, 0};
        colorOverLife = {ColorKey{0, glm::vec4(1)}, ColorKey{1, glm::vec4(1, 1, 1, 0)}};
    }

    static void describe(Describe<ParticleEffect>& d) { describeFields(d); }
};

}  // namespace wg
