// The play scene's levels mark the obstacles their tasks switch: the mesh follows them.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/scenario/temp_dir.h"
#include "engine/nav/navigation.h"

namespace wg {
namespace {

struct SwitchedObstacle {
    int level;
    const char* task;      // the task object that shows the obstacle
    const char* obstacle;  // below the level
    bool shownBlocks;      // showing the task puts the obstacle in the way (else takes it away)
};

class LevelObstacles : public ::testing::TestWithParam<SwitchedObstacle> {};

TEST_P(LevelObstacles, ShowingTheTaskChangesTheMeshWhereTheObstacleStands) {
    const SwitchedObstacle c = GetParam();
    TempDir dir;
    Game game(GameConfig{WG_ASSETS_DIR, dir.path() + "/store.db"});
    game.store().setInt("Level_Number", c.level);
    ASSERT_TRUE(game.world().loadSceneNow("GamePlay"));
    game.runFrames(1);
    const std::string level = "/LevelParent/Level" + std::to_string(c.level);
    SceneObject* task = game.world().findPath(level + "/Mission/" + c.task);
    SceneObject* obstacle = game.world().findPath(level + "/" + c.obstacle);
    ASSERT_NE(task, nullptr);
    ASSERT_NE(obstacle, nullptr);
    const Navigation* navigation = game.world().service<Navigation>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->mesh(), nullptr);
    const glm::vec3 spot{obstacle->position().x, 0, obstacle->position().z};
    const bool walkableBefore = navigation->mesh()->isOnMesh(spot);
    task->setActive(c.shownBlocks);
    game.runFrames(1);
    const bool walkableAfter = navigation->mesh()->isOnMesh(spot);
    EXPECT_TRUE(walkableBefore != walkableAfter) << "the mesh did not follow " << c.obstacle;
    EXPECT_EQ(walkableAfter, !c.shownBlocks);
}

INSTANTIATE_TEST_SUITE_P(PlayScene, LevelObstacles,
                         ::testing::Values(SwitchedObstacle{7, "Task2", "Mission/Task2/ShutGate", true},
                                           SwitchedObstacle{9, "Task3", "Mission/Task3/Step3", true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace wg
