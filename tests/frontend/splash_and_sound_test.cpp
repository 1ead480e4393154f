// The splash's typing and timing, and the sound manager: its sliders across a restart, the cue
// table and the single instance.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/components/engine_components.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "frontend/sound_cue.h"
#include "frontend/sounds_manager.h"
#include "frontend/splash.h"
#include "progress/keys.h"
#include "tests/frontend/front_fixture.h"

namespace wg {
namespace {

// Steps a world frame by frame to test the splash's letter-by-letter typing and the sound
// manager's levels, cues and lifetime. Both fixtures fill in a component's fields before
// activating its object, so it starts with its wiring complete. SplashScreen only records the
// names of requested scenes, while Sounds keeps pointers to the manager, mixer and sliders that
// start() built last, so a second start() replaces the first set. The cue tests read the state of
// each track's own audio source, which is how they tell a paused track from a stopped one.
class SplashScreen : public fronttest::FrontFixture {
  protected:
    TextLabel* label = nullptr;
    AudioSource* click = nullptr;
    std::vector<std::string> loads;

    void SetUp() override {
        installEngineServices(world);
        // An empty scene is enough here: the tests only ask which names were requested and how
        // often.
        world.setSceneSource([this](World&, const std::string& name) {
            loads.push_back(name);
            return SceneBuild{};
        });
    }
    void start(float sceneTime, float letterPause) {
        SceneObject* obj = make("Splash");
        click = obj->add<AudioSource>();
        label = world.createObject("Text", obj)->add<TextLabel>();
        auto* splash = attach<Splash>(obj);
        splash->textComp = label;
        splash->SceneTime = sceneTime;
        splash->letterPause = letterPause;
        // Activation comes last because the label, SceneTime and letterPause have to be in place
        // before the splash starts to run.
        obj->setActive(true);
    }
};

TEST_F(SplashScreen, TypesTwentyFourLettersWithAClickEach) {
    start(10.0f, 0.1f);
    // The nominal typing time of 24 x 0.1 = 2.4 s has just passed, yet the text must still be
    // incomplete; only the check at 3.45 s expects all of it.
    runFor(2.45);
    EXPECT_NE(label->text, " LOADING\nPLEASE WAIT\n...");
    runFor(1.0);
    EXPECT_EQ(label->text, " LOADING\nPLEASE WAIT\n...");
    // Spaces and line breaks click too: 8 characters, a break, 11 characters, a break and 3 dots
    // make 24.
    EXPECT_EQ(click->playCount(), 24);
    // About 3.45 s have run, well short of the SceneTime of 10 s, so finished typing alone must
    // not trigger the load.
    EXPECT_TRUE(loads.empty());
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(SplashScreen, SceneTimeZeroLoadsTheMenuAtOnce) {
    start(0.0f, 0.1f);
    frames(3);
    // Exactly one entry after three frames also shows that the load is not requested again on
    // later frames; the assert guards loads[0] below.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "MainMenu");
}

TEST_F(SplashScreen, LetterPauseZeroTypesOneLetterPerFrame) {
    start(10.0f, 0.0f);
    // Typing must still be under way when this ends, or the extra frame would have no letter left
    // to add. At 60 frames a second, 0.25 s is about 15 of the 24 characters.
    runFor(0.25);
    size_t typed = label->text.size();
    frames(1);
    EXPECT_EQ(label->text.size(), typed + 1);
}

class Sounds : public fronttest::FrontFixture {
  protected:
    SoundsManager* sounds = nullptr;
    AudioMixer* mixer = nullptr;
    Slider *soundSlider = nullptr, *musicSlider = nullptr;

    void SetUp() override { installEngineServices(world); }

    SoundsManager* start(World& w) {
        SceneObject* obj = w.createObject("SoundsManager");
        // Switched off while the mixer, sliders and tracks are attached, so the manager does not
        // start with half of them empty.
        obj->setActive(false);
        auto* manager = obj->add<SoundsManager>();
        mixer = obj->add<AudioMixer>();
        manager->Audio_Mixer = mixer;
        soundSlider = w.createObject("Sound", obj)->add<Slider>();
        musicSlider = w.createObject("Music", obj)->add<Slider>();
        // The range is set before the listeners are connected, so a value change it causes cannot
        // reach the manager during setup.
        for (Slider* s : {soundSlider, musicSlider}) s->setRange(-80.0f, 0.0f);
        // From here a slider move travels the whole route: setValue fires the listener, which
        // calls the manager, which sets the mixer.
        soundSlider->onValueChanged.addListener(
            [manager](const Json& v) { manager->SetSoundsLevel(v.get<float>()); });
        musicSlider->onValueChanged.addListener(
            [manager](const Json& v) { manager->SetMusicLevel(v.get<float>()); });
        manager->SoundsSlider = soundSlider;
        manager->MusicSlider = musicSlider;
        // Pointers to members let one loop fill every track field. Each gets a source of its own,
        // so one track's playing or paused state says nothing about another's.
        for (auto track :
             {&SoundsManager::MainMenuSounds, &SoundsManager::MainMenuMusic, &SoundsManager::GamePlayMusic,
              &SoundsManager::LevelSelectionMusic, &SoundsManager::StoreMusic, &SoundsManager::ButtonSound,
              &SoundsManager::Pause_DS, &SoundsManager::LevelComplete_DS, &SoundsManager::LevelFail_DS,
              &SoundsManager::PickupSound}) {
            auto* source = w.createObject("Track", obj)->add<AudioSource>();
            source->clip = "track";
            manager->*track = source;
        }
        obj->setActive(true);
        // One frame passes so that work the manager does on its first frame is finished before a
        // test reads sliders or mixer.
        w.frame(1.0 / 60);
        return manager;
    }
    // Reads through the fixture's sounds pointer, so a test must store the result of start() there
    // before calling this or paused().
    bool playing(Ref<AudioSource> SoundsManager::*t) { return (sounds->*t)->isPlaying(); }
    bool paused(Ref<AudioSource> SoundsManager::*t) { return (sounds->*t)->isPaused(); }
};

TEST_F(Sounds, FreshInstallStartsAtTheBoundNearestZero) {
    sounds = start(world);
    // With no saved level and a range of -80 to 0, the bound nearest zero is the upper end, 0.
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.0f);
    EXPECT_EQ(mixer->getFloat("BG_Sound"), 0.0f);
    EXPECT_EQ(mixer->getFloat("Music"), 0.0f);
}

TEST_F(Sounds, MusicLevelIsStoredAtOnceAndRestoredAfterARestart) {
    std::string path = (std::filesystem::temp_directory_path() / "wg_front_sounds_test.db").string();
    // A file left by an interrupted run would bring its old level along, so the test starts by
    // deleting it.
    std::filesystem::remove(path);
    {
        // The block ends the first world before the second opens the same file, so only the file
        // can carry the level over. The fixture's pointers dangle between the blocks until
        // start(second) replaces them.
        World first;
        installEngineServices(first);
        // The file-backed store has to be in place before start(), because the manager restores
        // its levels while starting.
        first.provide(std::make_shared<SavedStore>(std::move(SavedStore::open(path).store)));
        sounds = start(first);
        musicSlider->setValue(-25.0f);
        EXPECT_FLOAT_EQ(first.service<SavedStore>()->getFloat(keys::G_Music), -25.0f);
        EXPECT_EQ(mixer->getFloat("Music"), -25.0f);
    }
    {
        World second;
        installEngineServices(second);
        second.provide(std::make_shared<SavedStore>(std::move(SavedStore::open(path).store)));
        sounds = start(second);
        // Nothing in this world set the slider, so -25 can only have come from the file.
        EXPECT_FLOAT_EQ(musicSlider->value(), -25.0f);
        EXPECT_EQ(mixer->getFloat("Music"), -25.0f);
    }
    std::filesystem::remove(path);
}

TEST_F(Sounds, CueTableRows) {
    using S = SoundsManager;
    sounds = start(world);
    // The menu tracks are started first so that the two false checks below show the gameplay cue
    // stopping them.
    sounds->Play_Sound(SoundsLocation::MainMenu);
    sounds->Play_Sound(SoundsLocation::GamePlayMusic);
    EXPECT_TRUE(playing(&S::GamePlayMusic));
    EXPECT_FALSE(playing(&S::MainMenuMusic));
    EXPECT_FALSE(playing(&S::MainMenuSounds));

    sounds->Play_Sound(SoundsLocation::Pause);
    EXPECT_TRUE(playing(&S::Pause_DS));
    // The music is paused and not stopped, which lets Resume pick it up again.
    EXPECT_TRUE(paused(&S::GamePlayMusic));
    sounds->Play_Sound(SoundsLocation::Resume);
    EXPECT_FALSE(playing(&S::Pause_DS));
    EXPECT_TRUE(playing(&S::GamePlayMusic));

    sounds->Play_Sound(SoundsLocation::Pause);
    sounds->Play_Sound(SoundsLocation::LevelComplete);
    // The level-complete cue leaves the pause track alone, so both play at once.
    EXPECT_TRUE(playing(&S::Pause_DS));
    EXPECT_TRUE(playing(&S::LevelComplete_DS));

    sounds->Play_Sound(SoundsLocation::Store);
    EXPECT_TRUE(playing(&S::StoreMusic));
    EXPECT_FALSE(playing(&S::GamePlayMusic));
    sounds->Play_Sound(SoundsLocation::pickup);
    EXPECT_TRUE(playing(&S::PickupSound));
    sounds->Play_Sound(static_cast<SoundsLocation>(42));  // an unknown cue changes nothing
    EXPECT_TRUE(playing(&S::StoreMusic));
}

TEST_F(Sounds, MissingTrackIsSkippedAndTheRowGoesOn) {
    sounds = start(world);
    // The emptied field stands for a track the scene never assigned; the other track of the same
    // cue must still play.
    sounds->MainMenuMusic = nullptr;
    sounds->Play_Sound(SoundsLocation::MainMenu);
    EXPECT_TRUE(playing(&SoundsManager::MainMenuSounds));
}

TEST_F(Sounds, SecondManagerDestroysItselfAndSceneLoadsAreLogged) {
    sounds = start(world);
    SceneObject* other = world.createObject("Copy");
    other->setActive(false);
    other->add<SoundsManager>();
    // The Ref turns empty when its object is destroyed, whereas the raw pointer would dangle, so
    // only the Ref may be tested after activation.
    Ref<SceneObject> copy(other);
    other->setActive(true);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SoundsManager::instance.get(), sounds);
    EXPECT_TRUE(sounds->object().persistent());

    world.setSceneSource([](World&, const std::string&) { return SceneBuild{}; });
    // The manager's object is persistent, so the load must leave the same instance in place.
    world.loadSceneNow("Empty");
    EXPECT_TRUE(world.log().contains("Start Function   Empty"));
    EXPECT_EQ(SoundsManager::instance.get(), sounds);
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

// A scene's cue reaches the run's sound manager: shown, a cue object announces its cue; a button
// announces through Announce; without a sound manager nothing happens.
TEST_F(Sounds, SceneCuesReachTheRunsSoundManager) {
    sounds = start(world);
    SceneObject* panel = world.createObject("PausePanel");
    panel->setActive(false);
    auto* pauseCue = panel->add<SoundCue>();
    pauseCue->cue = SoundsLocation::Pause;
    // Pause needs music that is already playing, or the paused check below would have nothing to
    // act on.
    sounds->Play_Sound(SoundsLocation::GamePlayMusic);
    ASSERT_TRUE(playing(&SoundsManager::GamePlayMusic));

    panel->setActive(true);
    EXPECT_TRUE(playing(&SoundsManager::Pause_DS));
    EXPECT_TRUE(paused(&SoundsManager::GamePlayMusic));
    // Announce plays the cue it is given and not the stored one, which is still Pause.
    pauseCue->Announce(SoundsLocation::Resume);
    EXPECT_FALSE(playing(&SoundsManager::Pause_DS));
    EXPECT_TRUE(playing(&SoundsManager::GamePlayMusic));

    auto* quiet = world.createObject("Quiet")->add<SoundCue>();
    quiet->announceWhenShown = false;
    quiet->cue = SoundsLocation::LevelFail;
    // The object was created active, so it is hidden and shown again to give the flag a showing to
    // suppress.
    quiet->object().setActive(false);
    quiet->object().setActive(true);
    EXPECT_FALSE(playing(&SoundsManager::LevelFail_DS)) << "a cue that is not announced when shown stays silent";

    world.destroy(&sounds->object());
    // destroy() is followed by a frame so that the manager is really gone before the panel is
    // shown again.
    world.frame(1.0 / 60);
    panel->setActive(false);
    panel->setActive(true);  // no sound manager: nothing to reach, nothing breaks
}

}  // namespace
}  // namespace wg
