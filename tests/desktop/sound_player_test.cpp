// The desktop's sound player: without a sound device it says so once and stays silent; with one
// (SDL's dummy device here) the world's sources become voices, the level's calm music brings its
// tense layer, and a clip with no sound is reported once.
#ifdef WG_HAVE_DESKTOP
#include "app/desktop/window/sound_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.h"
#include "platform/character/combat_feedback.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

// Picks SDL's audio backend for one test through the environment, so it is built before the player
// opens. The final 1 overwrites a value already set, and the destructor removes the variable so
// the next test starts without one.
struct AudioDriver {
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// Adds up each line's repeats, so a message the log has folded into one entry still counts as
// often as it was said. The search is pinned to position 0, so a prefix found later in the text
// does not count.
long long linesStartingWith(const Log& log, std::string_view prefix) {
    long long n = 0;
    for (const LogLine& l : log.lines())
        if (l.text.rfind(prefix, 0) == 0) n += l.repeats;
    return n;
}

// The source is only set up here; it stays silent until the test calls play().
AudioSource* source(World& world, const char* name, const char* clip, bool loop) {
    auto* s = world.createObject(name)->add<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
}

TEST(SoundPlayer, WithoutADeviceOneLineThenSilence) {
    AudioDriver driver("no-such-driver");
    test::ModelWorld m;
    source(m.world, "Gun", "gunshot", false)->play();
    // Capture starts before the player is built and is read after the inner block destroys it, so
    // output from opening, updating and closing all counts.
    testing::internal::CaptureStderr();
    {
        SoundPlayer player;
        EXPECT_FALSE(player.open());
        // A line reported on every update would count 120 here, not 1.
        for (int i = 0; i < 120; ++i) {
            m.frames(1);
            player.update(m.world);
        }
        EXPECT_EQ(player.activeVoices(), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(linesStartingWith(m.world.log(), "sound:"), 1);
    EXPECT_TRUE(m.world.log().contains("no sound device")) << "the line says why it is silent";
    EXPECT_EQ(m.world.log().errorCount(), 0);
}

// On a machine with no sound card the sound library itself used to print its errors to stderr.
TEST(SoundPlayer, WithoutASoundCardNothingButTheOneLine) {
    AudioDriver driver("alsa");
    test::ModelWorld m;
    testing::internal::CaptureStderr();
    bool open = false;
    {
        SoundPlayer player;
        open = player.open();
        // open() is given no world, so the line can reach this world's log only through update().
        for (int i = 0; i < 10; ++i) player.update(m.world);
    }
    // Reading the text also ends the capture, so it comes before the skip, which returns from the
    // test at once.
    std::string printed = testing::internal::GetCapturedStderr();
    if (open) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(printed, "");
    EXPECT_EQ(linesStartingWith(m.world.log(), "sound:"), 1);
}

TEST(SoundPlayer, SourcesBecomeVoicesAndTheCalmMusicBringsItsTenseLayer) {
    AudioDriver driver("dummy");
    test::ModelWorld m;
    SoundPlayer player;
    if (!player.open()) GTEST_SKIP() << "SDL has no dummy sound device here";
    AudioSource* music = source(m.world, "Music", "music_play_calm", true);
    AudioSource* gun = source(m.world, "Gun", "gunshot", false);
    AudioSource* broken = source(m.world, "Broken", "gunshoot", false);
    // Only the music is started, so both voices counted next come from this one source.
    music->play();
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 2) << "the calm track and its tense layer";
    // The one-shot sounds beside the source's own clip instead of replacing it: 2 music voices + 2
    // from the gun = 4.
    gun->playOneShot("ricochet");
    gun->play();
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 4);
    music->stop();
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 2) << "stopping the music stops its layer too";
    // Each pass asks for the misspelled clip again, yet the log may name it only once.
    for (int i = 0; i < 30; ++i) {
        broken->play();
        m.frames(1);
        player.update(m.world);
    }
    EXPECT_EQ(m.world.log().count("sound: clip \"gunshoot\" has no sound"), 1);
    // The gun held two voices, its clip and the one-shot, so at least one must be gone. The
    // pointer is not to be used after this.
    m.world.destroyImmediate(&gun->object());
    player.update(m.world);
    EXPECT_LE(player.activeVoices(), 1) << "a destroyed source's voice ends with it";
}

TEST(SoundPlayer, EveryShotSoundsAtItsMuzzleAndARicochetWhereItStopsOnTheGround) {
    AudioDriver driver("dummy");
    test::ModelWorld m;
    SoundPlayer player;
    if (!player.open()) GTEST_SKIP() << "SDL has no dummy sound device here";
    CombatFeedback& combat = CombatFeedback::of(m.world);
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 0);
    int shot = combat.fired(Shooter::Enemy, {0, 1, 0}, {0, 1, 1}, 0.0);
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 1) << "the gunshot";
    // No shot was fired since the last update, so a count of 2 would mean the same shot was
    // started again.
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 1) << "a shot is heard once";
    // The stop takes the number fired() returned, and the ground impact shares its place and time.
    // Together they add one voice, 1 + 1 = 2.
    combat.stopped(shot, {0, 0, 5}, 0.1);
    combat.impact(Shooter::Enemy, {0, 0, 5}, {0, 1, 0}, ImpactSurface::Ground, 0.1);
    combat.impact(Shooter::Enemy, {0, 1, 5}, {0, 1, 0}, ImpactSurface::Body, 0.2);
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 2) << "a ricochet off the ground, none off a body";
    // The last argument names the shot's sound. Of these two only the arrow adds a voice: 2 + 1 =
    // 3.
    combat.fired(Shooter::Enemy, {0, 1, 0}, {0, 1, 1}, 0.3, "arrow");
    combat.fired(Shooter::Enemy, {0, 1, 0}, {0, 1, 1}, 0.3, "no such sound");
    player.update(m.world);
    EXPECT_EQ(player.activeVoices(), 3) << "a bow's arrow; a shot whose sound is not in the set is silent";
}

}  // namespace
}  // namespace wg
#endif
