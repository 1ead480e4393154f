// Audio play state, the mixer, render settings from a scene's settings object.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/animal_call.h"
#include "engine/audio/engine_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

// Steps a world by fixed time steps and compares sound state with the time that has passed, then
// checks how render settings, materials and the main camera behave. Sources keep a play time and a
// list of one-shots that the tests can read, and EngineSound and AnimalCall drive the AudioSource
// on their own object. The tests use the time scale to tell components that follow game time from
// the source, which does not. Settings go through applyRenderSettings twice, first to check and
// then to apply.
TEST(AudioSource, PlayRestartsPauseHoldsAndClipsEnd) {
    test::ModelWorld m;
    // The clip's end is worked out from this length, so it has to be known before the frames below
    // run.
    m.world.service<AudioClips>()->setLength("shot", 1.0f);
    auto* src = m.world.createObject("Gun")->add<AudioSource>();
    src->clip = "shot";
    src->play();
    m.frames(30, 0.02);  // 0.6 s
    EXPECT_NEAR(src->time(), 0.6f, 1e-4);
    // Playing again while the clip still runs starts it over from zero and counts as a second
    // play.
    src->play();
    EXPECT_NEAR(src->time(), 0.0f, 1e-6);
    EXPECT_EQ(src->playCount(), 2);
    src->pause();
    // Two seconds pass here, twice the clip's length, yet the time stays at zero because the
    // source is paused.
    m.frames(100, 0.02);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.0f, 1e-6);
    src->unPause();
    m.world.time().setTimeScale(0);  // sound goes on in a paused game
    // 40 steps of 0.02 s give 0.8 s, still inside the 1 s clip; 15 more give 1.1 s, past its end.
    m.frames(40, 0.02);
    EXPECT_TRUE(src->isPlaying());
    m.frames(15, 0.02);
    EXPECT_FALSE(src->isPlaying());  // past the 1 s clip
    src->loop = true;
    // No frame runs between setting loop and asking, so isPlaying looks at loop when it is called:
    // the same play that had just ended now counts as going on.
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->playingClip(), "");
}

TEST(AudioSource, PlayOnceRecordsWithoutTouchingTheClip) {
    test::ModelWorld m;
    auto* src = m.world.createObject("Ui")->add<AudioSource>();
    src->clip = "music";
    src->play();
    // A one-shot is kept in a list of its own and leaves the playing clip alone.
    src->playOneShot("click", 0.5f);
    ASSERT_EQ(src->oneShots().size(), 1u);
    EXPECT_EQ(src->oneShots()[0].clip, "click");
    EXPECT_EQ(src->playingClip(), "music");
    src->mute = true;
    EXPECT_FLOAT_EQ(src->effectiveVolume(m.world.service<AudioListener>()), 0.0f);
    // Unmuted first, since mute gives zero whatever the listener's volume is. The result is then
    // the listener's 0.5, as the source's own volume was left at its default.
    src->mute = false;
    m.world.service<AudioListener>()->setVolume(0.5f);
    EXPECT_FLOAT_EQ(src->effectiveVolume(m.world.service<AudioListener>()), 0.5f);
}

TEST(EngineSound, PitchFollowsTheSpeedTheObjectMovesAt) {
    test::ModelWorld m;
    SceneObject* jeep = m.world.createObject("Jeep");
    auto* src = jeep->add<AudioSource>();
    auto* engine = jeep->add<EngineSound>();
    // The test never calls play: the engine component starts the looping clip on its source within
    // the first frame.
    m.frames(1, 0.02);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->playingClip(), "jeep_engine");
    EXPECT_TRUE(src->loop);
    EXPECT_FLOAT_EQ(src->pitch, engine->idlePitch);
    for (int i = 0; i < 120; ++i) {  // 10 m/s for 2.4 s
        // 0.2 m in a step of 0.02 s is 10 m/s. The speed is taken from the change in position, as
        // nothing else tells the component about it.
        jeep->setPosition(jeep->position() + glm::vec3(0.2f, 0, 0));
        m.frames(1, 0.02);
    }
    EXPECT_NEAR(engine->speed(), 10.0f, 0.1f);
    EXPECT_NEAR(src->pitch, engine->pitchFor(10.0f), 0.01f);
    EXPECT_GT(src->pitch, engine->idlePitch + 0.3f);
    for (int i = 0; i < 120; ++i) {  // far past the top speed
        // 2 m in a step is 100 m/s, where the pitch must stop at topPitch.
        jeep->setPosition(jeep->position() + glm::vec3(0, 0, 2.0f));
        m.frames(1, 0.02);
    }
    EXPECT_FLOAT_EQ(src->pitch, engine->topPitch) << "held at the top";
    // Leaves 2.4 s for the pitch to come back down to idle.
    m.frames(120, 0.02);  // standing still
    EXPECT_NEAR(src->pitch, engine->idlePitch, 0.01f);
    m.world.time().setTimeScale(0);  // a paused game: no time passes, the pitch holds
    // A move of 50 m while no game time passes must not be turned into a speed.
    jeep->setPosition(jeep->position() + glm::vec3(50, 0, 0));
    m.frames(5, 0.02);
    EXPECT_NEAR(src->pitch, engine->idlePitch, 0.01f);
}

TEST(AnimalCall, CallsFirstAfterItsDelayThenAtItsIntervalInGameTime) {
    test::ModelWorld m;
    SceneObject* wolf = m.world.createObject("Wolf");
    auto* src = wolf->add<AudioSource>();
    auto* call = wolf->add<AnimalCall>();
    call->clip = "wolf_howl";
    call->firstAfter = 1.0f;
    call->interval = 2.0f;
    // Calls fall due at 1 s and then at 3 s. The counts are read at 0.9, 1.1 and 3.1 s, 0.1 s away
    // from those moments, so rounding of the steps cannot change them.
    m.frames(45, 0.02);  // 0.9 s
    EXPECT_EQ(call->calls(), 0);
    m.frames(10, 0.02);  // 1.1 s
    ASSERT_EQ(call->calls(), 1);
    EXPECT_EQ(src->oneShots().back().clip, "wolf_howl");
    m.frames(100, 0.02);  // 3.1 s
    EXPECT_EQ(call->calls(), 2);
    m.world.time().setTimeScale(0);  // paused: no call falls due
    // 300 steps would be 6 s, long enough for the call due at 5 s, but at time scale zero none of
    // it counts.
    m.frames(300, 0.02);
    EXPECT_EQ(call->calls(), 2);
}

TEST(AudioMixer, NamedFloats) {
    AudioMixer mixer;
    // A name that was not set tests false, and setFloat needs no earlier declaration of it.
    EXPECT_FALSE(mixer.getFloat("Music"));
    mixer.setFloat("Music", -20.0f);
    EXPECT_EQ(mixer.getFloat("Music"), -20.0f);
}

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct SettingsCase {
    const char* name;
    const char* json;
    const char* error;  // fragment, or nullptr when good
};

class RenderSettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(RenderSettingsRead, ChecksThenApplies) {
    test::ModelWorld m;
    const SettingsCase& c = GetParam();
    std::vector<std::string> errors;
    Json j = Json::parse(c.json);
    // The last argument chooses between checking (false) and applying (true). The return value
    // must be true exactly when the case expects no error.
    bool ok = applyRenderSettings(m.world, j, errors, false);
    EXPECT_EQ(ok, c.error == nullptr);
    EXPECT_FALSE(m.world.service<RenderSettings>()->fog);  // checking changes nothing
    if (c.error) {
        ASSERT_FALSE(errors.empty());
        // The first error is the one compared, so a bad case should hold a single mistake.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        return;
    }
    ASSERT_TRUE(applyRenderSettings(m.world, j, errors, true));
    // Good cases must therefore turn fog on, as it is off by default and shows that the values
    // were applied.
    EXPECT_TRUE(m.world.service<RenderSettings>()->fog);
}

// The limits differ by field: a sky ambient of 0 is accepted and a negative one refused, while a
// shadow distance of 0 is refused already.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSettingsRead,
    ::testing::Values(
        SettingsCase{"Good",
                     R"({"fog": true, "fogColor": [0.5, 0.6, 0.7], "fogDensity": 0.02,
                         "skybox": {"name": "Sunset", "floats": {"_Rotation": 10}}})",
                     nullptr},
        SettingsCase{"UnknownKey", R"({"fog": true, "fogColour": [1, 1, 1]})", "settings.fogColour"},
        SettingsCase{"WrongType", R"({"fog": "yes"})", "settings.fog: expected true or false"},
        SettingsCase{"NegativeDensity", R"({"fog": true, "fogDensity": -1})", "settings.fogDensity"},
        SettingsCase{"Shadows", R"({"fog": true, "shadows": false, "shadowDistance": 25, "skyAmbient": 0})",
                     nullptr},
        SettingsCase{"ZeroShadowDistance", R"({"fog": true, "shadowDistance": 0})",
                     "settings.shadowDistance"},
        SettingsCase{"NegativeSkyAmbient", R"({"fog": true, "skyAmbient": -0.5})", "settings.skyAmbient"},
        SettingsCase{"BadMaterialFloat", R"({"skybox": {"floats": {"_Rotation": "x"}}})",
                     "settings.skybox.floats[\"_Rotation\"]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderSettings, ASceneWithoutSettingsGetsTheDefaults) {
    test::ModelWorld m;
    std::vector<std::string> errors;
    // Stands for a value left by an earlier scene. A null settings value must put it back to the
    // default, not leave it alone.
    m.world.service<RenderSettings>()->fog = true;
    ASSERT_TRUE(applyRenderSettings(m.world, Json(), errors, true));
    EXPECT_FALSE(m.world.service<RenderSettings>()->fog);
}

TEST(Render, MaterialsArePerRendererCopiesAndMainCameraIsTagged) {
    test::ModelWorld m;
    SceneObject* a = m.world.createObject("A");
    auto* ra = a->add<MeshRenderer>();
    ra->material.setFloat("_Glow", 1.0f);
    // The copy is made after _Glow was set to 1, then changed. The original must keep its 1 and
    // its white color, which it would not if both renderers shared a material.
    SceneObject* b = m.world.instantiate(*a);
    auto* rb = b->get<MeshRenderer>();
    rb->material.setFloat("_Glow", 2.0f);
    rb->material.color = {1, 0, 0, 1};
    EXPECT_FLOAT_EQ(ra->material.getFloat("_Glow"), 1.0f);
    EXPECT_EQ(ra->material.color, glm::vec4(1.0f));

    EXPECT_EQ(Camera::main(m.world), nullptr);
    SceneObject* cam = m.world.createObject("Cam");
    auto* camera = cam->add<Camera>();
    // A camera without the tag does not count as the main one, even when it is the sole camera in
    // the world.
    EXPECT_EQ(Camera::main(m.world), nullptr);
    cam->setTag(Camera::kMainTag);
    EXPECT_EQ(Camera::main(m.world), camera);
}

}  // namespace
}  // namespace wg
