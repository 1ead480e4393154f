/*
 * Turns a cue into play, stop and pause calls on audio sources, and carries the two volume levels
 * between sliders, mixer and saved store. The first object created claims `instance`, through
 * which other scripts reach Play_Sound. The first tick then restores the saved levels, and later
 * slider changes come in through SetSoundsLevel and SetMusicLevel. Separately, the tick polls the
 * enemies and passes a danger value to the audio listener.
 */
#include "frontend/sounds_manager.h"

#include "creatures/ai.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "frontend/screen_objects.h"
#include "progress/keys.h"

namespace wg {

void SoundsManager::describe(Describe<SoundsManager>& d) {
    d.field("Settings", &SoundsManager::Settings);
    d.field("SoundsSlider", &SoundsManager::SoundsSlider);
    d.field("MusicSlider", &SoundsManager::MusicSlider);
    d.field("Audio_Mixer", &SoundsManager::Audio_Mixer);
    d.field("MainMenuSounds", &SoundsManager::MainMenuSounds);
    d.field("MainMenuMusic", &SoundsManager::MainMenuMusic);
    d.field("GamePlayMusic", &SoundsManager::GamePlayMusic);
    d.field("LevelSelectionMusic", &SoundsManager::LevelSelectionMusic);
    d.field("StoreMusic", &SoundsManager::StoreMusic);
    d.field("ButtonSound", &SoundsManager::ButtonSound);
    d.field("Pause_DS", &SoundsManager::Pause_DS);
    d.field("LevelComplete_DS", &SoundsManager::LevelComplete_DS);
    d.field("LevelFail_DS", &SoundsManager::LevelFail_DS);
    d.field("PickupSound", &SoundsManager::PickupSound);
    d.method("SetSoundsLevel", &SoundsManager::SetSoundsLevel);
    d.method("SetMusicLevel", &SoundsManager::SetMusicLevel);
    d.method("SettingsPanel", &SoundsManager::SettingsPanel);
    d.method("SettingsPanelOk", &SoundsManager::SettingsPanelOk);
    d.method("Play_Sound", &SoundsManager::Play_Sound);
}

// Rows hold pointers to members, not sources, so one shared table serves whichever manager is
// alive and picks up the sources it has at the moment of the call.
const std::vector<SoundsManager::CueRow>& SoundsManager::cueTable() {
    using S = SoundsManager;
    using L = SoundsLocation;
    // The four music cues stop the other music tracks outright. Pause and the two result cues only
    // pause GamePlayMusic, and Resume plays it again. ButtonSound touches no other track, so a
    // click never interrupts music.
    static const std::vector<CueRow> table{
        {L::MainMenu,
         false,
         {&S::MainMenuMusic, &S::MainMenuSounds},
         {&S::LevelSelectionMusic, &S::GamePlayMusic, &S::StoreMusic},
         {}},
        {L::GamePlayMusic,
         false,
         {&S::GamePlayMusic},
         {&S::LevelSelectionMusic, &S::MainMenuMusic, &S::MainMenuSounds, &S::StoreMusic},
         {}},
        {L::LevelSelection,
         false,
         {&S::LevelSelectionMusic},
         {&S::MainMenuMusic, &S::MainMenuSounds, &S::GamePlayMusic, &S::StoreMusic},
         {}},
        {L::Store,
         false,
         {&S::StoreMusic},
         {&S::LevelSelectionMusic, &S::MainMenuMusic, &S::MainMenuSounds, &S::GamePlayMusic},
         {}},
        {L::Pause, false, {&S::Pause_DS}, {}, {&S::GamePlayMusic}},
        {L::LevelComplete, false, {&S::LevelComplete_DS}, {}, {&S::GamePlayMusic}},
        {L::LevelFail, false, {&S::LevelFail_DS}, {}, {&S::GamePlayMusic}},
        {L::pickup, false, {&S::PickupSound}, {}, {&S::GamePlayMusic}},
        {L::ButtonSound, false, {&S::ButtonSound}, {}, {}},
        {L::Resume, true, {&S::GamePlayMusic}, {&S::Pause_DS}, {}},
    };
    return table;
}

void SoundsManager::onCreate() {
    world()->dontDestroyOnLoad(&object());
    // A second manager leaves here without touching `instance`, so references to the first stay
    // valid. The return has to follow the destruction at once, because this component belongs to
    // the object just destroyed.
    if (instance && instance.get() != this) {
        world()->destroyImmediate(&object());
        return;
    }
    instance = this;
}

void SoundsManager::onFirstTick() {
    World* w = world();
    // The handler stays registered with the world, so it holds a Ref and tests it instead of
    // relying on a bare this.
    w->onSceneLoaded([w, self = Ref<SoundsManager>(this)](const std::string&) {
        if (self) w->log().info("Start Function   " + w->activeSceneName());
    });
    // The sliders are filled before the mixer is set, because the mixer takes its level from the
    // slider's value. A missing slider leaves its mixer parameter untouched.
    if (SoundsSlider) SoundsSlider->setValue(front::readFloat(w, keys::G_Sound));
    if (MusicSlider) MusicSlider->setValue(front::readFloat(w, keys::G_Music));
    if (SoundsSlider) setMixer("BG_Sound", SoundsSlider->value());
    if (MusicSlider) setMixer("Music", MusicSlider->value());
}

// One attacking enemy is enough, so the search stops at the first. With no enemies in the world
// the result is 0.
float SoundsManager::dangerIn(World& world) {
    for (AI* enemy : world.findAllComponents<AI>())
        if (enemy->IsAttacking) return 1.0f;
    return 0.0f;
}

void SoundsManager::onTick() {
    constexpr double kDangerCheckEvery = 0.5;  // seconds; the music eases in and out over about one
    World* w = world();
    double now = w->time().realTime();
    // Finding every AI is too much work to repeat each frame. A check at 10.0 s sets the next to
    // 10.5, so a tick at 10.48 returns here, while one at 10.51 checks and sets 11.01. Real time
    // keeps this going when the time scale is 0.
    if (now < nextDangerCheck_) return;
    nextDangerCheck_ = now + kDangerCheckEvery;
    if (auto* listener = w->service<AudioListener>()) listener->setDanger(dangerIn(*w));
}

// The mixer follows the argument, while the saved value is read from the slider. Without a slider
// the level is heard but not saved.
void SoundsManager::SetSoundsLevel(float SoundsLevel) {
    setMixer("BG_Sound", SoundsLevel);
    if (SoundsSlider) front::writeFloat(world(), keys::G_Sound, SoundsSlider->value());
}

void SoundsManager::SetMusicLevel(float MusicLevel) {
    setMixer("Music", MusicLevel);
    if (MusicSlider) front::writeFloat(world(), keys::G_Music, MusicSlider->value());
}

void SoundsManager::SettingsPanel() {
    front::setShown(Settings, true);
}

void SoundsManager::SettingsPanelOk() {
    front::setShown(Settings, false);
}

void SoundsManager::Play_Sound(SoundsLocation Soundss) {
    for (const CueRow& row : cueTable()) {
        // Only the first row for a cue is used, and a cue without a row does nothing.
        if (row.cue != Soundss) continue;
        auto each = [this](const std::vector<Track>& tracks, auto&& act) {
            // Sources the designer left unassigned are skipped, so a partly filled manager still
            // plays the rest of the row.
            for (Track t : tracks)
                if (AudioSource* source = (this->*t).get()) act(*source);
        };
        auto play = [](AudioSource& s) { s.play(); };
        auto stop = [](AudioSource& s) { s.stop(); };
        // For Resume this stops Pause_DS before GamePlayMusic starts. Other rows start their own
        // track first and then stop the old ones: Store plays StoreMusic, then stops the menu,
        // level selection and gameplay tracks.
        if (row.stopsFirst) each(row.stops, stop);
        each(row.plays, play);
        if (!row.stopsFirst) each(row.stops, stop);
        each(row.pauses, [](AudioSource& s) { s.pause(); });
        return;
    }
}

void SoundsManager::setMixer(const char* parameter, float value) {
    if (Audio_Mixer) Audio_Mixer->setFloat(parameter, value);
}

}  // namespace wg
