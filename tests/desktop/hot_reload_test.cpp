// Hot reload: a changed scene or prefab file of the running scene reloads it in place, the player
// where he stood; a file that does not load leaves the running scene alone and says why.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include "app/desktop/window/hot_reload.h"
#include "engine/core/world.h"
#include "engine/scenefile/scene_file.h"
#include "tests/scenefile/scene_test_types.h"

namespace wg::scenetest {
namespace {

// Names the Guard prefab but not Unused, which lets the tests tell a watched prefab from an
// unwatched one.
constexpr const char* kArena = R"({
  "objects": [
    { "name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [ { "type": "THealth" } ] },
    { "prefab": "Guard", "name": "Guard1" }
  ]
})";

// Each test gets its own asset folder and a running Arena scene. Times are passed to update and
// notice as plain numbers, so no test has to wait.
class HotReloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes(TypeRegistry::global());
        assets.write("prefabs/Guard.json", guard(3));
        assets.write("prefabs/Unused.json", R"({ "name": "Unused" })");
        assets.write("scenes/Arena.json", kArena);
        assets.write("scenes/Other.json", R"({ "objects": [ { "name": "Alone" } ] })");
        world.setSceneSource(makeSceneSource(assets.dir()));
        ASSERT_TRUE(world.loadSceneNow("Arena"));
        EXPECT_FALSE(reload.update(world, 0));  // starts watching
    }
    // The max value marks which version of the file the running scene was built from.
    static std::string guard(int max) {
        return R"({ "name": "Guard", "components": [ { "type": "THealth", "fields": { "max": )" +
               std::to_string(max) + " } } ] }";
    }
    // Written with a modification time of its own, however fast the test runs.
    void change(const std::string& label, const std::string& text) {
        assets.write(label, text);
        auto path = std::filesystem::path(assets.dir()) / label;
        // The growing bump gives each write a later time than the one before, even when both fall
        // within one tick of the file system's clock.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(++bumps));
    }
    int guardMax() {
        SceneObject* g = world.findPath("/Guard1");
        // -1 stands for a missing guard or a guard without THealth, so neither can pass for a real
        // value.
        return g && g->get<THealth>() ? g->get<THealth>()->max : -1;
    }

    // Declared before reload, whose initialiser calls assets.dir(); members are constructed in the
    // order of declaration.
    TempAssets assets{"hotreload"};
    World world;
    HotReload reload{assets.dir()};
    int bumps = 0;
};

TEST_F(HotReloadTest, WatchesTheSceneAndThePrefabsItNames) {
    EXPECT_EQ(reload.watched(), (std::vector<std::string>{"prefabs/Guard.json", "scenes/Arena.json"}));
    change("prefabs/Unused.json", R"({ "name": "Changed" })");
    // At 1.5 a look at the files is due, so false means the change was ignored, not that it was
    // too early.
    EXPECT_FALSE(reload.update(world, 1.5));
}

TEST_F(HotReloadTest, AChangedPrefabReloadsTheSceneWithThePlayerWhereHeStood) {
    SceneObject* before = world.findPath("/Player");
    // Differs from the scene file's (0, 1, 0), so a player put back at his starting place would be
    // noticed.
    before->setPosition({5, 0, 2});
    change("prefabs/Guard.json", guard(7));
    EXPECT_FALSE(reload.update(world, 0.5));  // looked at once a second
    EXPECT_EQ(guardMax(), 3);
    EXPECT_TRUE(reload.update(world, 1.1));
    EXPECT_EQ(guardMax(), 7);
    // Looked up again, as the reload may have replaced the object that the earlier pointer names.
    SceneObject* player = world.findPath("/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->position(), glm::vec3(5, 0, 2));
    ASSERT_TRUE(reload.notice(1.2));
    EXPECT_FALSE(reload.notice(1.2)->error);
    EXPECT_FALSE(reload.notice(10)) << "a reload's notice goes after a few seconds";
    EXPECT_FALSE(reload.update(world, 2.5)) << "nothing changed since";
}

TEST_F(HotReloadTest, AFileThatDoesNotLoadKeepsTheRunningSceneAndSaysWhy) {
    SceneObject* player = world.findPath("/Player");
    // The comma after the last member is not valid JSON, so the file fails to parse on its first
    // line.
    change("scenes/Arena.json", R"({ "objects": [ { "name": "Player", } ] })");
    EXPECT_FALSE(reload.update(world, 1.1));
    EXPECT_EQ(world.findPath("/Player"), player) << "the running scene goes on as it was";
    EXPECT_EQ(guardMax(), 3);
    std::optional<HotReload::Notice> n = reload.notice(100);
    ASSERT_TRUE(n) << "an error's notice stays";
    EXPECT_TRUE(n->error);
    EXPECT_NE(n->text.find("scenes/Arena.json:1:"), std::string::npos) << n->text;
    EXPECT_TRUE(world.log().contains("hot reload: scenes/Arena.json changed, and scene Arena keeps running"));

    change("scenes/Arena.json", kArena);  // mended
    // A failed load must not end the watching: the mended file is picked up at the next look, and
    // its notice replaces the error.
    EXPECT_TRUE(reload.update(world, 2.2));
    EXPECT_NE(world.findPath("/Player"), nullptr);
    ASSERT_TRUE(reload.notice(2.3));
    EXPECT_FALSE(reload.notice(2.3)->error);
}

TEST_F(HotReloadTest, AnotherSceneIsWatchedOnceTheGameMovesThere) {
    ASSERT_TRUE(world.loadSceneNow("Other"));
    // The game changed the scene itself, so this update reloads nothing and only moves the watch
    // to the new scene's files.
    EXPECT_FALSE(reload.update(world, 1.1));
    EXPECT_EQ(reload.watched(), std::vector<std::string>{"scenes/Other.json"});
    change("prefabs/Guard.json", guard(9));
    EXPECT_FALSE(reload.update(world, 2.2));
    EXPECT_EQ(world.activeSceneName(), "Other");
}

}  // namespace
}  // namespace wg::scenetest
#endif
