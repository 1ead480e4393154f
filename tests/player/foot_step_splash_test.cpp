// The footstep hook: splashes per foot while in water, after the kit's own step.
#include "player/foot_step_splash.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "platform/character/character_hooks.h"
#include "platform/character/footsteps.h"
#include "player/particle_effect.h"
#include "player/register_player.h"

namespace wg {
namespace {

// Sends footsteps through the kit's component and counts what the installed hook plays. Each foot
// has an effect and a sound on one shared object, and foot 1 also has a child effect to show that
// children play too. The hooks outlive a test's world, so they are installed before and cleared
// after each test. The log tells the kit's own step, "foot", from the splash branch, "yes".
struct Splashes : ::testing::Test {
    World world;
    TypeRegistry registry;
    FootStepSplash* splash = nullptr;
    Footsteps* feet = nullptr;
    ParticleEffect* effect[2] = {};
    ParticleEffect* droplets = nullptr;
    AudioSource* sound[2] = {};
    AudioSource* stepSound = nullptr;

    void SetUp() override {
        registerPlayerScripts(registry);
        SceneObject* holder = world.createObject("Splashes");
        splash = holder->add<FootStepSplash>();
        for (int i = 0; i < 2; ++i) {
            SceneObject* fx = world.createObject("Splash" + std::to_string(i), holder);
            effect[i] = fx->add<ParticleEffect>();
            sound[i] = fx->add<AudioSource>();
            splash->splash.emplace_back(fx);
            splash->splashSound.emplace_back(sound[i]);
        }
        droplets = world.createObject("Droplets", &effect[1]->object())->add<ParticleEffect>();
        SceneObject* player = world.createObject("Player");
        stepSound = player->add<AudioSource>();
        feet = player->add<Footsteps>();
        // Both feet share one source, so its play count is the total number of steps.
        feet->stepSounds = {stepSound, stepSound};
        world.frame(1.0 / 60);
    }
    void TearDown() override {
        // Empty hooks keep a later test from calling into scripts whose world is gone.
        setDeathHook({});
        setFootstepHook({});
    }
    int lines(const std::string& text) {
        return static_cast<int>(world.log().count(text));
    }
};

TEST_F(Splashes, InWaterEachStepSplashesItsOwnFootWithTheEffectsChildren) {
    splash->IsSplash = true;
    feet->Step(0);
    EXPECT_EQ(effect[0]->playCount(), 1);
    EXPECT_EQ(sound[0]->playCount(), 1);
    EXPECT_EQ(effect[1]->playCount(), 0);
    feet->Step(1);
    EXPECT_EQ(effect[1]->playCount(), 1);
    EXPECT_EQ(droplets->playCount(), 1);
    EXPECT_EQ(sound[1]->playCount(), 1);
    EXPECT_EQ(stepSound->playCount(), 2);
    // Guards the index below, which would wrap around on a shorter log.
    ASSERT_GE(world.log().lines().size(), 2u);
    const auto& log = world.log().lines();
    // The last two lines belong to the second step, and their order shows that the kit's step
    // comes before the splash.
    EXPECT_EQ(log[log.size() - 2].text, "foot");
    EXPECT_EQ(log.back().text, "yes");
    EXPECT_TRUE(effect[1]->isPlaying());
}

TEST_F(Splashes, OnDryLandOnlyTheStepIsHeard) {
    feet->Step(0);
    EXPECT_EQ(lines("foot"), 1);
    EXPECT_EQ(lines("yes"), 0);
    EXPECT_EQ(effect[0]->playCount(), 0);
    EXPECT_EQ(sound[0]->playCount(), 0);
}

TEST_F(Splashes, MissingEntriesSkipOnlyTheirPart) {
    splash->IsSplash = true;
    // Foot 0 loses its effect but keeps its sound; foot 1 loses its sound, as the list now ends at
    // index 0, but keeps its effect.
    splash->splash[0] = nullptr;
    splash->splashSound.pop_back();
    feet->Step(0);
    EXPECT_EQ(sound[0]->playCount(), 1);
    feet->Step(1);
    EXPECT_EQ(effect[1]->playCount(), 1);
    EXPECT_EQ(sound[1]->playCount(), 0);
    // Beyond the end of both lists: nothing plays, yet the branch still runs and logs its third
    // line.
    feet->Step(5);
    EXPECT_EQ(lines("yes"), 3);
}

TEST_F(Splashes, WithoutAnInstanceNothingSplashes) {
    world.destroy(&splash->object());
    // Destruction takes effect at the end of a frame, so one must pass before the step.
    world.frame(1.0 / 60);
    feet->Step(0);
    EXPECT_EQ(lines("yes"), 0);
}

}  // namespace
}  // namespace wg
