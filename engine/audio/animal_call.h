#pragma once
// AnimalCall: a creature's call, heard now and then while it is about: its clip played once on the
// object's audio source `firstAfter` seconds of game time after it first ticks, then every
// `interval` seconds. The timing is fixed rather than drawn from the world's random numbers, so a
// call never shifts what the game's scripts draw; give creatures of one kind different `firstAfter`
// values to keep a herd from calling in chorus.
#include <string>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AnimalCall : public ScriptComponent {
  public:
    std::string clip;        // the call ("wolf_howl", "deer_call", "eagle_cry", "dog_bark")
    float firstAfter = 3.0f;  // seconds of game time
    float interval = 12.0f;   // seconds between calls; 0 or less calls once
    float volume = 1.0f;

    static void describe(Describe<AnimalCall>& d) {
        d.field("clip", &AnimalCall::clip);
        d.field("firstAfter", &AnimalCall::firstAfter);
        d.field("interval", &AnimalCall::interval);
        d.field("volume", &AnimalCall::volume);
    }

    int calls() const { return calls_; }  // calls made so far

    void onTick() override;

  private:
    float waited_ = 0;
    int calls_ = 0;
};

}  // namespace wg
