// Every level draws a shaped ground (its "Landscape" terrain) that lies just under the floor the
// ranger walks on wherever the play happens: at the start, at every place a task sends him, and
// where his foes and the animals he protects stand. A
// drawn ground above the floor there would bury his feet; one far below would leave him walking on
// air. The floor itself (the Ground box, its collider and navigation) is not drawn any more.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game.h"
#include "app/scenario/temp_dir.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"

namespace wg {
namespace {

class LevelGround : public ::testing::TestWithParam<int> {};

TEST_P(LevelGround, LiesJustUnderTheFloorWherePlayHappens) {
    const int number = GetParam();
    TempDir dir;
    Game game(GameConfig{WG_ASSETS_DIR, dir.path() + "/store.db"});
    game.store().setInt("Level_Number", number);
    ASSERT_TRUE(game.world().loadSceneNow("GamePlay"));
    game.runFrames(1);
    const std::string level = "/LevelParent/Level" + std::to_string(number);
    SceneObject* root = game.world().findPath(level);
    ASSERT_NE(root, nullptr);
    SceneObject* landscape = game.world().findPath(level + "/Landscape");
    ASSERT_NE(landscape, nullptr) << "level " << number << " draws no shaped ground";
    Terrain* terrain = landscape->get<Terrain>();
    ASSERT_NE(terrain, nullptr);
    std::shared_ptr<const HeightField> field = terrain->heightField();
    ASSERT_TRUE(field && !field->empty()) << terrain->heightMap;
    SceneObject* ground = game.world().findPath(level + "/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->get<MeshRenderer>(), nullptr) << "the floor box is drawn over the shaped ground";

    int spots = 0;
    std::function<void(SceneObject&)> visit = [&](SceneObject& obj) {
        const std::string& tag = obj.tag();
        if (obj.name() == "StartPoint" || tag == "Player" || tag == "Target" || tag == "Cage" || tag == "Door" ||
            tag == "Enemy" || tag == "Innocent") {
            const glm::vec3 p = obj.position() - landscape->position();
            const float drawn = landscape->position().y + field->heightAt(p.x, p.z);
            EXPECT_LE(drawn, 0.0f) << obj.name() << " of level " << number << ": the ground rises over the floor";
            EXPECT_GE(drawn, -0.1f) << obj.name() << " of level " << number << ": the ground sinks away under the floor";
            ++spots;
        }
        for (const auto& child : obj.children()) visit(*child);
    };
    visit(*root);
    EXPECT_GE(spots, 2) << "level " << number << " has no start, target or creature to look at";
}

INSTANTIATE_TEST_SUITE_P(PlayScene, LevelGround, ::testing::Range(1, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace wg
