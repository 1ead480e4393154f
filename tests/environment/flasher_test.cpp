// flasher: each of its four parts pulses on its own, holds its start at speed 0 and freezes at time
// scale 0.
#include "environment/flasher.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"
#include "tests/environment/environment_test_support.h"

namespace wg {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kYellow{1, 0.92157f, 0.01569f, 1};
const glm::vec4 kCol1{0, 0, 1, 1};
const glm::vec4 kCol2{0, 1, 0, 0.5f};

// One object with all four parts, so each is shown to run on its own beside the others.
struct FlashRig : test::EnvWorld {
    SceneObject* obj = world.createObject("NextButton");
    Image* sprite = obj->add<Image>();
    MeshRenderer* mesh = obj->add<MeshRenderer>();
    Light* light = obj->add<Light>();
    UiGroup* group = obj->add<UiGroup>();
    flasher* flash = obj->add<flasher>();
    explicit FlashRig(float speed) {
        flash->speed = speed;
        flash->col1 = kCol1;
        flash->col2 = kCol2;
    }
    void expectAt(float p) {
        EXPECT_NEAR(glm::distance(sprite->color, glm::mix(kCol1, kCol2, p)), 0, 1e-4) << "sprite";
        EXPECT_NEAR(glm::distance(mesh->material.color, glm::mix(kRed, kYellow, p)), 0, 1e-4) << "mesh";
        EXPECT_NEAR(glm::distance(light->color, glm::mix(kRed, kYellow, p)), 0, 1e-4) << "light";
        EXPECT_NEAR(group->alpha, 0.4f + 0.6f * p, 1e-4) << "group";
    }
};

TEST(FlasherPulse, FollowsTheWaveOfGameTime) {
    FlashRig rig(0.5f);
    rig.frames(15, 0.1);  // 1.5 s x 0.5 = 0.75
    rig.expectAt(0.75f);
    rig.frames(15, 0.1);  // 3.0 s x 0.5 = 1.5: falling, at 0.5
    rig.expectAt(0.5f);
}

TEST(FlasherPulse, SpeedZeroHoldsTheStart) {
    FlashRig rig(0.0f);
    rig.frames(50, 0.1);
    rig.expectAt(0.0f);
}

TEST(FlasherPulse, TimeScaleZeroFreezesThePulse) {
    FlashRig rig(1.0f);
    rig.frames(3, 0.1);
    rig.world.time().setTimeScale(0);
    rig.frames(20, 0.1);
    rig.expectAt(0.3f);
}

TEST(FlasherPulse, APartAloneStillPulses) {
    test::EnvWorld w;
    SceneObject* lamp = w.world.createObject("Lamp");
    auto* light = lamp->add<Light>();
    lamp->add<flasher>()->speed = 1.0f;
    w.frames(5, 0.1);
    EXPECT_NEAR(glm::distance(light->color, glm::mix(kRed, kYellow, 0.5f)), 0, 1e-4);
}

}  // namespace
}  // namespace wg
