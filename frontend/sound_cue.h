#pragma once
// SoundCue: lets a scene announce a cue to the run's sound manager, which lives on an object of
// its own that the scene's events cannot name. With `announceWhenShown` it announces `cue` each
// time its object is shown (the play scene's music, a result panel, the pause panel); buttons call
// Announce with the cue they stand for (resume). Without a sound manager it does nothing.
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "frontend/sounds_manager.h"

namespace wg {

class SoundCue : public ScriptComponent {
  public:
    SoundsLocation cue = SoundsLocation::GamePlayMusic;
    bool announceWhenShown = true;

    static void describe(Describe<SoundCue>& d) {
        d.field("cue", &SoundCue::cue);
        d.field("announceWhenShown", &SoundCue::announceWhenShown);
        d.method("Announce", &SoundCue::Announce);
    }

    void Announce(SoundsLocation announced) {
        if (SoundsManager::instance) SoundsManager::instance->Play_Sound(announced);
    }

    void onActivate() override {
        if (announceWhenShown) Announce(cue);
    }
};

}  // namespace wg
