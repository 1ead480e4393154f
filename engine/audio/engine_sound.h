#pragma once
// EngineSound: a vehicle's engine loop whose pitch follows how fast the vehicle goes. It measures the
// speed from how far its object moved in the frame (so it needs no physics), eases it, and sets the
// pitch of the audio source between `idlePitch` at rest and `topPitch` at `topSpeed`. It starts the
// loop when it first ticks and leaves play and stop to the source after that.
#include <glm/glm.hpp>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class EngineSound : public ScriptComponent {
  public:
    Ref<AudioSource> source;  // empty: the audio source on the same object
    std::string clip = "jeep_engine";
    float idlePitch = 0.7f;
    float topPitch = 1.9f;
    float topSpeed = 25.0f;  // metres a second

    static void describe(Describe<EngineSound>& d) {
        d.field("source", &EngineSound::source);
        d.field("clip", &EngineSound::clip);
        d.field("idlePitch", &EngineSound::idlePitch);
        d.field("topPitch", &EngineSound::topPitch);
        d.field("topSpeed", &EngineSound::topSpeed);
    }

    float speed() const { return speed_; }  // the eased speed, metres a second
    // The pitch for a speed: idle at rest, rising evenly to the top at topSpeed and held there.
    float pitchFor(float metresPerSecond) const;

    void onFirstTick() override;
    void onTick() override;

  private:
    AudioSource* target();
    std::optional<glm::vec3> last_;
    float speed_ = 0;
};

}  // namespace wg
