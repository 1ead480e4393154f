#pragma once
// Invoke: plays the audio source on its own object 5 seconds of game time after its first tick and
// every 15 seconds after that, for as long as its object stays active.
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class Invoke : public ScriptComponent {
  public:
    static void describe(Describe<Invoke>& d);

    void onFirstTick() override;

    void Sound();
};

}  // namespace wg
