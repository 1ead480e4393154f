// Scenes reach the world only whole: a bad file leaves the running scene as it was.
#include <gtest/gtest.h>

#include "engine/scenefile/scene_file.h"
#include "tests/scenefile/scene_test_types.h"

namespace wg::scenetest {
namespace {

// Runs a real World over a small assets folder with one good and one bad scene. The settings
// callback keeps what it is asked to apply, so a test can tell whether a load got that far.
class SceneSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene source below is given no registry, so the types go into the global one.
        registerTestTypes(TypeRegistry::global());
        // The counter belongs to the whole process and would otherwise carry over from an earlier
        // test.
        createdCount = 0;
        assets.write("prefabs/Guard.json",
                     R"({"name": "Guard", "components": [{"type": "THealth", "fields": {"max": 3}}]})");
        assets.write("scenes/Good.json", R"({"settings": {"fog": true}, "objects": [
            {"name": "A", "components": [{"type": "THealth"}, {"type": "TSpawner", "enabled": false}]},
            {"name": "Off", "active": false, "components": [{"type": "THealth"}]},
            {"prefab": "Guard"}]})");
        // Valid up to the last object: its reference fails only once everything else was built.
        assets.write("scenes/Bad.json", R"({"objects": [
            {"name": "B", "components": [{"type": "THealth"}]},
            {"prefab": "Guard"},
            {"name": "C", "components": [{"type": "TSpawner", "fields": {"target": "/Nobody"}}]}]})");
        world.setSceneSource(makeSceneSource(assets.dir(), [this](World&, const Json& s, auto&, bool apply) {
            // Settings are recorded only when the call says to apply them, so the list counts real
            // changes to the world.
            if (apply) appliedSettings.push_back(s);
            return true;
        }));
    }

    TempAssets assets{"source"};
    World world;
    std::vector<Json> appliedSettings;
};

TEST_F(SceneSourceTest, AFailedFileCreatesNothingAndKeepsTheRunningScene) {
    ASSERT_FALSE(world.loadSceneNow("Bad"));
    EXPECT_TRUE(world.roots().empty());
    // B and the guard both carry a THealth, whose onCreate would have raised this counter had
    // either gone live.
    EXPECT_EQ(createdCount, 0);
    EXPECT_TRUE(appliedSettings.empty());
    EXPECT_TRUE(world.log().contains("scenes/Bad.json: /C: TSpawner.target: no object \"Nobody\""));

    ASSERT_TRUE(world.loadSceneNow("Good"));
    ASSERT_EQ(world.roots().size(), 3u);
    ASSERT_FALSE(world.loadSceneNow("Bad"));
    // Three roots and the old scene name show that the failed load neither removed the running
    // scene nor added to it.
    EXPECT_EQ(world.roots().size(), 3u);
    EXPECT_EQ(world.activeSceneName(), "Good");
    EXPECT_FALSE(world.loadSceneNow("Missing"));
    EXPECT_TRUE(world.log().contains("no scene \"Missing\""));
}

TEST_F(SceneSourceTest, SilentFlagsHoldWhenTheTreeGoesLive) {
    ASSERT_TRUE(world.loadSceneNow("Good"));
    SceneObject* a = world.findPath("/A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->get<THealth>()->isActiveAndEnabled());
    // The component was switched off in the file, so it must be off from the start although its
    // object is active.
    EXPECT_FALSE(a->get<TSpawner>()->isActiveAndEnabled());
    SceneObject* off = world.findPath("/Off");
    EXPECT_FALSE(off->activeInHierarchy());
    // An inactive object's components are built but not created: onCreate has not run for this
    // one.
    EXPECT_FALSE(off->get<THealth>()->created());
    // The 3 comes from the prefab file; a THealth without that field would read 100.
    EXPECT_EQ(world.findPath("/Guard")->get<THealth>()->max, 3);
    ASSERT_EQ(appliedSettings.size(), 1u);
    EXPECT_EQ(appliedSettings[0]["fog"], true);
}

TEST_F(SceneSourceTest, CheckAssetsReportsEveryFile) {
    // No scene uses this prefab, so its error shows up only if the prefab files are checked for
    // themselves.
    assets.write("prefabs/Rotten.json", R"({"name": "Rotten", "components": [{"type": "Nope"}]})");
    std::vector<std::string> errors = checkAssets(assets.dir());
    // The whole list is compared, so the good files must add nothing, and scenes must be reported
    // before prefabs.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scenes/Bad.json: /C: TSpawner.target: no object \"Nobody\" under the scene root "
                          "(reference \"/Nobody\")",
                          "prefabs/Rotten.json: /Rotten: components[0]: unknown component type \"Nope\""}));
}

}  // namespace
}  // namespace wg::scenetest
