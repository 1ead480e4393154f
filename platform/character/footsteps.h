#pragma once
// Footsteps: while its character walks on the ground, a step every `stepLength` of horizontal
// travel, feet alternating from foot 0. Each step writes the log line "foot" and calls the
// footstep hook with the foot's index, in between it plays the foot's step sound (stepSounds[foot],
// skipped when missing). Jumps far beyond a step in one frame (teleports) make none.
// The step sounds as the ground under the character (platform/character/step_ground.h): on gravel
// the foot's source plays `gravelSound` in place of its own clip, which it keeps.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "platform/character/step_ground.h"

namespace wg {

class Footsteps : public ScriptComponent {
  public:
    float stepLength = 0.7f;
    std::vector<Ref<AudioSource>> stepSounds;  // one per foot
    std::string gravelSound = "footstep_gravel";  // the clip of a step on gravel; empty: the source's own

    static void describe(Describe<Footsteps>& d) {
        d.field("stepLength", &Footsteps::stepLength);
        d.field("stepSounds", &Footsteps::stepSounds);
        d.field("gravelSound", &Footsteps::gravelSound);
        d.method("Step", &Footsteps::Step);
    }

    void onActivate() override;
    void onLateTick() override;
    // One step of the given foot, as a walk makes it.
    void Step(int foot);
    int nextFoot() const { return nextFoot_; }
    // The clip a step on `ground` plays through a source whose own clip is `ownClip`.
    const std::string& stepClip(GroundKind ground, const std::string& ownClip) const;

  private:
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;
    int nextFoot_ = 0;
};

}  // namespace wg
