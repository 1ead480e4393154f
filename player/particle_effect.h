#pragma once
// ParticleEffect: a burst of particles as plain state (the engine has no particle system yet):
// play() restarts the burst, which lasts `duration` seconds of game time. The desktop may draw it
// from this state; headless, tests read it.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class ParticleEffect : public Component {
  public:
    float duration = 1;

    static void describe(Describe<ParticleEffect>& d);

    void play();
    bool isPlaying() const;
    int playCount() const { return plays_; }

  private:
    double startedAt_ = 0;
    int plays_ = 0;
};

}  // namespace wg
