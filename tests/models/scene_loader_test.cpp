// The loading screen shows for its display time, then the scene loads.
#include "platform/loading/scene_loader.h"

#include <gtest/gtest.h>

#include "tests/models/models_test_support.h"

namespace wg {
namespace {

// Each test gets its own world whose scene source is replaced: it notes the requested name in
// built and returns one root called name + "Root". A test can therefore tell whether a load
// happened, how often and for which scene.
struct LoaderFixture : ::testing::Test {
    test::ModelWorld m;
    std::vector<std::string> built;
    LoaderFixture() {
        m.world.setSceneSource([this](World&, const std::string& name) {
            built.push_back(name);
            SceneBuild b;
            b.roots.push_back(std::make_unique<SceneObject>(name + "Root"));
            return b;
        });
    }
};

TEST_F(LoaderFixture, ShowsThePanelThenLoadsAfterTheDisplayTime) {
    SceneObject* menu = m.world.createObject("Menu");
    SceneObject* panel = m.world.createObject("LoadingPanel", menu);
    panel->setActive(false);
    auto* loader = menu->add<SceneLoader>();
    loader->loadingPanel = panel;
    loader->displayTime = 0.5f;
    m.world.time().setTimeScale(0);  // a paused game still gets there

    ASSERT_TRUE(loader->load("GamePlay"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(loader->loading());
    m.frames(20, 0.02);  // 0.4 s
    // The 0.4 s run so far fall short of the 0.5 s display time, so the source must not have been
    // asked yet.
    EXPECT_TRUE(built.empty());
    m.frames(8, 0.02);  // past 0.5 s: asked for, applied at the next frame's start
    m.frames(1, 0.02);
    EXPECT_EQ(built, std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(m.world.activeSceneName(), "GamePlay");
    EXPECT_NE(m.world.findPath("/GamePlayRoot"), nullptr);
}

TEST_F(LoaderFixture, WithoutPanelOrTimeItLoadsAtTheNextFrame) {
    auto* loader = m.world.createObject("Menu")->add<SceneLoader>();
    loader->displayTime = 0;
    ASSERT_TRUE(loader->load("MainMenu"));
    m.frames(1);
    EXPECT_EQ(built, std::vector<std::string>{"MainMenu"});
}

TEST_F(LoaderFixture, RefusesABadName) {
    auto* loader = m.world.createObject("Menu")->add<SceneLoader>();
    EXPECT_FALSE(loader->load("../etc"));
    EXPECT_TRUE(m.world.log().contains("is not a scene name"));
    // Sixty frames give a wrongly accepted name time to reach the scene source.
    m.frames(60);
    EXPECT_TRUE(built.empty());
}

TEST_F(LoaderFixture, LoadThroughFindsTheLoaderOrGoesStraight) {
    // This world holds no SceneLoader, so the call takes the straight way, and the scene is still
    // built only once a frame has run.
    EXPECT_TRUE(SceneLoader::loadThrough(m.world, "MainMenu"));
    m.frames(1);
    EXPECT_EQ(built, std::vector<std::string>{"MainMenu"});
}

}  // namespace
}  // namespace wg
