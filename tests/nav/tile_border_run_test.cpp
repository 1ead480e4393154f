// Agents on long straight runs across tile borders, at steady frame times: a step that ends right on
// a border must carry the agent on into the next tile.
#include <gtest/gtest.h>

#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/scenario_lang/scenario_parser.h"
#include "engine/nav/nav_crowd.h"
#include "tests/nav/nav_test_levels.h"

namespace wg {
namespace {

struct StraightRun {
    int fps;
    float speed;
    float startZ;  // chosen so that, before the tiles met exactly, a step landed on a border
};

class TileBorderRun : public ::testing::TestWithParam<StraightRun> {};

TEST_P(TileBorderRun, AgentCrossesEveryBorderOnItsWay) {
    const StraightRun run = GetParam();
    // 240 units square: tile borders lie every 19.2 units from z = -120 (-4.8, 14.4, 33.6, ...).
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(120, 120));
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    NavCrowd crowd(built.mesh);
    NavAgentParams params;
    params.speed = run.speed;
    params.radius = 0.4f;
    const NavAgentId agent = crowd.addAgent({0, 0, run.startZ}, params);
    ASSERT_TRUE(crowd.isValid(agent));
    for (int frame = 0; frame < run.fps * 15; ++frame) {
        crowd.setDestination(agent, {0, 0, 60});
        crowd.update(1.0f / static_cast<float>(run.fps));
    }
    EXPECT_GT(crowd.position(agent).z, 59.0f) << "held at z " << crowd.position(agent).z;
}

INSTANTIATE_TEST_SUITE_P(SteadyFrameTimes, TileBorderRun,
                         ::testing::Values(StraightRun{30, 8.0f, -13.2f}, StraightRun{60, 6.0f, -11.5f},
                                           StraightRun{60, 8.0f, -9.8f}, StraightRun{120, 6.0f, -11.5f}),
                         [](const auto& info) {
                             return std::to_string(info.param.fps) + "fps_speed" +
                                    std::to_string(static_cast<int>(info.param.speed)) + "_case" +
                                    std::to_string(info.index);
                         });

// The herd scenario runs at 60 frames a second in the suite; here it also runs at 30 and 120.
TEST(HerdRunScenario, EveryDeerReachesTheEndOfItsTrailAtEachFrameRate) {
    const std::string root = std::string(WG_ASSETS_DIR) + "/..";
    const scenario::Scenario herd = scenario::loadScenario(
        root + "/tests/scenarios/creatures/herd_runs_straight_across_tile_borders.scenario");
    for (int fps : {30, 60, 120}) {
        scenario::RunSettings settings;
        settings.assetsDir = WG_ASSETS_DIR;
        settings.fps = fps;
        const scenario::ScenarioResult result = scenario::runScenario(herd, settings);
        std::string failures;
        for (const std::string& f : result.failures) failures += f + "\n";
        EXPECT_TRUE(result.passed) << "at " << fps << " fps:\n" << failures;
    }
}

}  // namespace
}  // namespace wg
