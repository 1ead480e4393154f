#pragma once
// Footsteps: while its character walks on the ground, a step every `stepLength` of horizontal
// travel, feet alternating from foot 0. Each step writes the log line "foot" and calls the
// footstep hook with the foot's index, in between it plays the foot's step sound (stepSounds[foot],
// skipped when missing). Jumps far beyond a step in one frame (teleports) make none.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class Footsteps : public ScriptComponent {
  public:
    float stepLength = 0.7f;
    std::vector<Ref<AudioSource>> stepSounds;  // one per foot

    static void describe(Describe<Footsteps>& d) {
        d.field("stepLength", &Footsteps::stepLength);
        d.field("stepSounds", &Footsteps::stepSounds);
        d.method("Step", &Footsteps::Step);
    }

    void onActivate() override;
    void onLateTick() override;
    // One step of the given foot, as a walk makes it.
    void Step(int foot);
    int nextFoot() const { return nextFoot_; }

  private:
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;
    int nextFoot_ = 0;
};

}  // namespace wg
