// The sky's turn and the scrolling texture run per physics tick: the same after two seconds at any
// frame rate, and frozen at time scale 0. The glow steps once a second.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "environment/emission.h"
#include "environment/offset_material.h"
#include "environment/ping_pong.h"
#include "environment/sky_rotation.h"
#include "tests/environment/environment_test_support.h"

namespace wg {
namespace {

// Puts a turning sky and a scrolling water surface in one world, so a single run drives both. The
// tests read each value twice, from the component's own counter and from the material it writes
// to, so a counter that advances without reaching the material is caught.
struct ScrollRig : test::EnvWorld {
    SkyRotation* sky = nullptr;
    MeshRenderer* mesh = nullptr;
    OffsetMaterial* scroll = nullptr;
    ScrollRig() {
        SceneObject* skyObject = world.createObject("Sky");
        sky = skyObject->add<SkyRotation>();
        test::setDesignerField(*sky, "offsetSpeed", 10.0);
        SceneObject* water = world.createObject("Water");
        mesh = water->add<MeshRenderer>();
        scroll = water->add<OffsetMaterial>();
    }
    float skyMaterialRotation() { return world.service<RenderSettings>()->skybox.getFloat("_Rotation"); }
};

TEST(Scrolling, SameAfterTwoSecondsAtAnyFrameRate) {
    // The last step, 0.5 s, is far longer than a physics tick: two seconds are then four frames,
    // and each must catch up on 25 ticks of 0.02 s to reach the same 100.
    for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.5}) {
        SCOPED_TRACE(dt);
        ScrollRig rig;
        rig.run(2.0, dt);
        EXPECT_NEAR(rig.sky->angle(), 20.0f, 1e-3);  // 100 steps of 0.02 s at 10 degrees a second
        EXPECT_NEAR(rig.skyMaterialRotation(), rig.sky->angle(), 1e-6);
        EXPECT_NEAR(rig.scroll->offset(), 1.0f, 1e-4);  // 100 steps of 0.01
        EXPECT_NEAR(rig.mesh->material.mainTextureOffset.y, 1.0f, 1e-4);
        EXPECT_EQ(rig.mesh->material.mainTextureOffset.x, 0.0f);
    }
}

TEST(Scrolling, FrozenAtTimeScaleZeroAndGrowsWithoutWrapping) {
    ScrollRig rig;
    rig.run(1.0, 1.0 / 60);
    rig.world.time().setTimeScale(0);
    float angle = rig.sky->angle(), offset = rig.scroll->offset();
    rig.run(1.0, 1.0 / 60);
    // Exact equality holds here because a frozen world runs no tick, so not even a rounding
    // difference may appear.
    EXPECT_EQ(rig.sky->angle(), angle);
    EXPECT_EQ(rig.scroll->offset(), offset);
    rig.world.time().setTimeScale(1);
    rig.run(40.0, 0.1);
    // 1 s before the freeze and 40 s after it make 41 s: 41 x 10 = 410 degrees, past a full
    // circle, and 2050 ticks x 0.01 = 20.5. The tolerances are wider because rounding adds up over
    // that many steps.
    EXPECT_NEAR(rig.sky->angle(), 410.0f, 0.05f);
    EXPECT_NEAR(rig.scroll->offset(), 20.5f, 0.01f);
}

TEST(Scrolling, WithoutMeshRendererOnlyTheOffsetCounts) {
    test::EnvWorld w;
    auto* scroll = w.world.createObject("Bare")->add<OffsetMaterial>();
    w.run(0.2, 0.02);
    EXPECT_NEAR(scroll->offset(), 0.1f, 1e-5);
}

TEST(EmissionBlink, ChangesOnlyOnceASecondToTheWaveAtThatMoment) {
    test::EnvWorld w;
    SceneObject* lamp = w.world.createObject("Lamp");
    auto* mesh = lamp->add<MeshRenderer>();
    lamp->add<Emission>();
    // The red of 0.3 lies off the green-to-black wave, so the first blink is sure to differ from
    // this colour and be noticed.
    const glm::vec4 unset{0.3f, 0.3f, 0.3f, 1.0f};
    mesh->material.emissionColor = unset;
    std::vector<double> changeTimes;
    glm::vec4 last = unset;
    for (int i = 0; i < 50; ++i) {  // 5 seconds of 0.1 s frames
        w.frames(1, 0.1);
        glm::vec4 now = mesh->material.emissionColor;
        // A blink is recognised by a change of colour alone; one that repeated the previous colour
        // would go uncounted.
        if (now == last) continue;
        double t = w.world.time().time();
        changeTimes.push_back(t);
        glm::vec4 expected = glm::mix(glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 0, 1), pingPong(t));
        EXPECT_NEAR(now.g, expected.g, 1e-4) << "at " << t;
        EXPECT_EQ(now.r, 0.0f);
        last = now;
    }
    // The first tick at 0.1 s schedules the blink at 1.1 s and every second after.
    ASSERT_EQ(changeTimes.size(), 4u);
    // The blinks fall at 1.1, 2.1, 3.1 and 4.1 s; the next, at 5.1 s, lies beyond the 50 frames.
    for (size_t i = 0; i < changeTimes.size(); ++i) EXPECT_NEAR(changeTimes[i], 1.1 + i, 1e-6);
}

}  // namespace
}  // namespace wg
