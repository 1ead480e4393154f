// The atmosphere: a random pick at the first tick, Change() stepping and wrapping, the render
// settings it writes and the fog flag it leaves alone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/render_settings.h"
#include "environment/atmosphare_controller.h"
#include "tests/environment/environment_test_support.h"

namespace wg {
namespace {

// Sky name, density and red differ from entry to entry, so a test can tell which one was applied;
// green, blue and alpha are the same throughout.
AtmosphareController::atmosphareData atmosphere(const std::string& sky, float density, float red) {
    AtmosphareController::atmosphareData a;
    a.skyBox.name = sky;
    a.FogValue = density;
    a.FogColor = {red, 0.5f, 0.5f, 1.0f};
    return a;
}

struct AtmosphereRig : test::EnvWorld {
    AtmosphareController* controller = nullptr;
    // The base class is constructed before this member and installs the engine services, so the
    // settings exist by the time the reference is bound.
    RenderSettings& settings = *world.service<RenderSettings>();

    explicit AtmosphereRig(int count, uint64_t seed = 1) : EnvWorld(seed) {
        settings.fog = true;
        controller = world.createObject("Atmosphere")->add<AtmosphareController>();
        const char* skies[] = {"Dawn", "Noon", "Dusk"};
        // The count may be at most 3, the number of sky names. Entry 1, for example, is "Noon"
        // with density 0.02 and red 0.1. The list must be filled before the frame below, because
        // the first tick already picks from it.
        for (int i = 0; i < count; ++i)
            controller->AtmosData.push_back(atmosphere(skies[i], 0.01f * (i + 1), 0.1f * i));
        frames(1);
    }
    void expectApplied(int index) {
        const auto& a = controller->AtmosData[index];
        EXPECT_EQ(settings.skybox.name, a.skyBox.name);
        EXPECT_FLOAT_EQ(settings.fogDensity, a.FogValue);
        EXPECT_EQ(settings.fogColor, a.FogColor);
        EXPECT_TRUE(settings.fog);  // the fog flag is not the atmosphere's
    }
};

TEST(Atmosphere, ChangeStepsAndWrapsFromOne) {
    AtmosphereRig rig(3);
    // Overwrites the random pick of the first tick, so the sequence has a known start: 1 steps to
    // 2, wraps to 0, and goes on to 1 and 2.
    rig.controller->Num = 1;
    for (int expected : {2, 0, 1, 2}) {
        rig.controller->Change();
        EXPECT_EQ(rig.controller->Num, expected);
        rig.expectApplied(expected);
    }
}

TEST(Atmosphere, FirstTickPicksEachAtmosphereOverSeedsAndAppliesIt) {
    std::set<int> picked;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        AtmosphereRig rig(3, seed);
        // The range is asserted first because the index is used on the list right after.
        ASSERT_GE(rig.controller->Num, 0);
        ASSERT_LT(rig.controller->Num, 3);
        rig.expectApplied(rig.controller->Num);
        picked.insert(rig.controller->Num);
    }
    // All three entries must turn up within 30 seeds, which rules out a fixed pick or one that
    // never reaches the last entry.
    EXPECT_EQ(picked.size(), 3u);
}

TEST(Atmosphere, OneAtmosphereIsAlwaysTheOne) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        AtmosphereRig rig(1, seed);
        EXPECT_EQ(rig.controller->Num, 0);
        rig.controller->Change();
        EXPECT_EQ(rig.controller->Num, 0);
        rig.expectApplied(0);
    }
}

TEST(Atmosphere, AnEmptyListLeavesTheSceneAlone) {
    AtmosphereRig rig(0);
    rig.controller->Change();
    EXPECT_EQ(rig.controller->Num, 0);
    // A freshly made RenderSettings supplies the expected density, so the test still holds if the
    // default changes.
    EXPECT_EQ(rig.settings.fogDensity, RenderSettings{}.fogDensity);
    EXPECT_TRUE(rig.settings.skybox.name.empty());
}

}  // namespace
}  // namespace wg
