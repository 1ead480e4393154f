#pragma once
// SoundsManager: the player's sound and music levels ("G_Sound", "G_Music"), applied to the mixer
// parameters "BG_Sound" and "Music", and the game's tracks started, stopped and paused by cue.
// One lives for the whole run on a persistent object with its panel, sliders, mixer and sources;
// it is published in `instance`, and a copy met in a later scene destroys its own object.
//
// Cues announced (decision): MainMenu by the main menu's first tick and LSToMain; LevelSelection
// by the level selection's activation and the menu's switches to it; Store by each store's
// opening. The play scene announces its own (GamePlayMusic when it starts, Pause, Resume,
// LevelComplete, LevelFail) through SoundCue objects beside its game manager and on its panels.
#include <array>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/slider.h"

namespace wg {

enum class SoundsLocation {
    MainMenu = 0,
    GamePlayMusic = 1,
    LevelSelection = 2,
    Store = 3,
    Pause = 4,
    LevelComplete = 5,
    LevelFail = 6,
    pickup = 7,
    ButtonSound = 8,
    Resume = 9,
};
WG_ENUM(SoundsLocation, {"MainMenu", 0}, {"GamePlayMusic", 1}, {"LevelSelection", 2}, {"Store", 3},
        {"Pause", 4}, {"LevelComplete", 5}, {"LevelFail", 6}, {"pickup", 7}, {"ButtonSound", 8},
        {"Resume", 9})

class SoundsManager : public ScriptComponent {
  public:
    static inline Ref<SoundsManager> instance;

    Ref<SceneObject> Settings;
    Ref<Slider> SoundsSlider;
    Ref<Slider> MusicSlider;
    Ref<AudioMixer> Audio_Mixer;
    Ref<AudioSource> MainMenuSounds;
    Ref<AudioSource> MainMenuMusic;
    Ref<AudioSource> GamePlayMusic;
    Ref<AudioSource> LevelSelectionMusic;
    Ref<AudioSource> StoreMusic;
    Ref<AudioSource> ButtonSound;
    Ref<AudioSource> Pause_DS;
    Ref<AudioSource> LevelComplete_DS;
    Ref<AudioSource> LevelFail_DS;
    Ref<AudioSource> PickupSound;

    static void describe(Describe<SoundsManager>& d);

    void onCreate() override;
    void onFirstTick() override;
    // Twice a second: the listener's danger is 1 while an enemy is after the player, else 0, so the
    // level's music brings in its tense layer.
    void onTick() override;
    static float dangerIn(World& world);

    void SetSoundsLevel(float SoundsLevel);
    void SetMusicLevel(float MusicLevel);
    void SettingsPanel();
    void SettingsPanelOk();
    void Play_Sound(SoundsLocation Soundss);

    // The cue table: each row plays, stops and pauses its tracks, left to right.
    using Track = Ref<AudioSource> SoundsManager::*;
    struct CueRow {
        SoundsLocation cue;
        bool stopsFirst;  // Resume stops the pause sound before it starts the gameplay music
        std::vector<Track> plays, stops, pauses;
    };
    static const std::vector<CueRow>& cueTable();

  private:
    void setMixer(const char* parameter, float value);
    double nextDangerCheck_ = 0;  // real time
};

}  // namespace wg
