// Which widget a click reaches, and in which order the interface draws: small trees for the rules,
// and the game's own scenes for the panels that lost their clicks.
#include "app/desktop/view/ui_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_group.h"

namespace wg {
namespace {

// The rect is read as x, y, width and height, so {100, 100, 200, 100} has its middle at (200,
// 150).
glm::vec2 middle(const Widget& w) {
    glm::vec4 r = w.canvasRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// What a click at the middle of `target` reaches: the object's name, "" for nothing.
std::string reached(const World& world, const Widget& target) {
    // The items are collected afresh on each call, so a test can switch objects on or off between
    // two calls and get the answer for the tree as it then stands.
    std::vector<UiItem> items;
    collectUiItems(world, items);
    const UiItem* hit = hitTest(items, middle(target));
    if (!hit) return "";
    // There are three outcomes: "" when no item lies under the point, the plain name when the item
    // takes the click itself, and "blocked by NAME" when it only stops the click. The prefix keeps
    // a widget that swallows a click apart from one that is pressed.
    return hit->input == UiInput::Block ? "blocked by " + hit->object->name() : hit->object->name();
}

// Gives each widget the same rect, so two widgets made here overlap completely unless the caller
// moves one. That is what lets a click at the middle of the first test the second as a cover.
template <class W>
W* widget(World& world, const std::string& name, SceneObject* parent = nullptr) {
    W* w = world.createObject(name, parent)->add<W>();
    w->rect = {100, 100, 200, 100};
    return w;
}

// Each row puts at most one thing over the button "Under" and clicks the middle of "Under". The
// rows fall into three groups: covers that take the click, covers that stop it without being
// pressed, and covers that let it fall through to "Under".
TEST(UiHitTest, TheTopMostWidgetTakesTheClick) {
    struct Case {
        const char* what;
        // The button is handed over as well as the world because the child row has to hang its
        // cover below it.
        std::function<void(World&, Button& under)> cover;  // adds what lies over the button
        const char* expected;
    };
    const Case cases[] = {
        {"nothing over it", [](World&, Button&) {}, "Under"},
        {"a later sibling button", [](World& w, Button&) { widget<Button>(w, "Later"); }, "Later"},
        {"a child button over its parent",
         [](World& w, Button& under) { widget<Button>(w, "Child", &under.object()); }, "Child"},
        {"a panel image", [](World& w, Button&) { widget<Image>(w, "Panel"); }, "blocked by Panel"},
        {"a transparent image", [](World& w, Button&) { widget<Image>(w, "Clear")->color.a = 0.0f; },
         "Under"},
        {"an image that lets clicks through",
         [](World& w, Button&) { widget<Image>(w, "Frame")->blocksClicks = false; }, "Under"},
        {"an empty progress bar", [](World& w, Button&) { widget<Image>(w, "Bar")->setFillAmount(0.0f); },
         "Under"},
        {"a label", [](World& w, Button&) { widget<TextLabel>(w, "Label"); }, "Under"},
        {"a greyed-out button", [](World& w, Button&) { widget<Button>(w, "Grey")->interactable = false; },
         "blocked by Grey"},
        {"an indicator toggle",
         [](World& w, Button&) { widget<Toggle>(w, "Indicator")->interactable = false; },
         "blocked by Indicator"},
        {"a button beside it",
         [](World& w, Button&) {
             // This rect spans x 400 to 500, while "Under" ends at x 300, so the click at (200,
             // 150) misses it even though the widget was added later.
             widget<Button>(w, "Beside")->rect = {400, 100, 100, 100};
         },
         "Under"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the covers of earlier rows from lying over this button.
        World world;
        Button* under = widget<Button>(world, "Under");
        c.cover(world, *under);
        EXPECT_EQ(reached(world, *under), c.expected) << c.what;
    }
}

// The flag is cleared on the group of the parent, not on "Over" itself, so this covers the
// inherited state. A greyed-out group must still stop the click; falling through to "Under" would
// press a button the player cannot see.
TEST(UiHitTest, AButtonInAGroupThatIsNotInteractableStopsTheClick) {
    World world;
    Button* under = widget<Button>(world, "Under");
    SceneObject* panel = world.createObject("Panel");
    panel->add<UiGroup>()->interactable = false;
    widget<Button>(world, "Over", panel);
    EXPECT_EQ(reached(world, *under), "blocked by Over");
}

TEST(UiDrawOrder, PersistentPanelsLieAboveTheScenesInterface) {
    World world;
    // Creation order alone would draw this object first, underneath. Only the persistent flag set
    // on the next line can account for its button coming second in the list below.
    SceneObject* kept = world.createObject("Kept");  // older than the scene, as a run's manager is
    kept->setPersistent(true);
    Button* keptOk = widget<Button>(world, "KeptOk", kept);
    SceneObject* scene = world.createObject("Canvas");
    widget<Button>(world, "SceneButton", scene);
    std::vector<UiItem> items;
    collectUiItems(world, items);
    // An assertion that ends the test, because the next lines index both entries.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object->name(), "SceneButton");
    // Later in the list means drawn on top. Both buttons have the same rect, so the hit test below
    // must agree with the drawing order and pick this one.
    EXPECT_EQ(items[1].object->name(), "KeptOk");
    EXPECT_EQ(reached(world, *keptOk), "KeptOk");
}

// The game's own scenes, in a game of their own with a save file in a scratch folder.
class GameScenes : public ::testing::Test {
  protected:
    // The order matters: the folder is emptied first, so that a save file left by an interrupted
    // run cannot leak in, then made again, and only then is the game created with its save path
    // inside it.
    void SetUp() override {
        // One folder per test: ctest runs the tests side by side.
        dir = std::filesystem::path(::testing::TempDir()) /
              (std::string("wg_ui_tree_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(GameConfig{WG_ASSETS_DIR, (dir / "save.db").string()});
    }
    void TearDown() override {
        // The game goes first, so that it no longer exists when the folder holding its save file
        // is deleted.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    World& world() { return game->world(); }
    SceneObject& object(const std::string& path) {
        // A wrong path throws instead of returning null, because the callers use the reference at
        // once. GoogleTest reports the exception as a failure of the running test, with the path
        // in its message.
        SceneObject* o = world().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    std::string reachedAt(const std::string& path) {
        // An object without a widget yields a message rather than a name, so a comparison with an
        // expected name fails and shows the path at fault.
        Widget* w = object(path).get<Widget>();
        return w ? reached(world(), *w) : "no widget at " + path;
    }

    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

TEST_F(GameScenes, TheRewardedOfferTakesItsOwnClicksOverTheFailedPanel) {
    // Stored before the scene is loaded, so that anything reading the level number during the load
    // or the first frames finds 1.
    game->store().setInt("Level_Number", 1);
    ASSERT_TRUE(world().loadSceneNow("GamePlay"));
    game->runFrames(2);
    // The situation is set up by hand instead of being played: the HUD is off, and the failed
    // panel and the offer are both open. They hang under different roots, /Canvas and /AdsManager,
    // so what is tested is the order between two trees.
    object("/Canvas/HUD").setActive(false);
    object("/Canvas/Dialogs/LevelFailedPanel").setActive(true);
    object("/AdsManager/UnlockLevelPopup").setActive(true);
    EXPECT_EQ(reachedAt("/AdsManager/UnlockLevelPopup/Watch"), "Watch");
    EXPECT_EQ(reachedAt("/AdsManager/UnlockLevelPopup/Cancel"), "Cancel");
    // Once the offer has closed, the failed panel's own buttons are pressed again.
    object("/AdsManager/UnlockLevelPopup").setActive(false);
    EXPECT_EQ(reachedAt("/Canvas/Dialogs/LevelFailedPanel/Retry"), "Retry");
}

TEST_F(GameScenes, TheHudsHitSquaresTakeNoClickAndItsGaugesLetThePauseButtonBePressed) {
    game->store().setInt("Level_Number", 1);
    ASSERT_TRUE(world().loadSceneNow("GamePlay"));
    game->runFrames(2);
    for (const char* hit : {"Hit0", "Hit1", "Hit2"}) {
        std::string path = std::string("/Canvas/HUD/HitIndicators/") + hit;
        // The test asks only that the answer is not the square's own name. Being blocked by
        // something, or reaching another widget, is acceptable. The left side is a std::string, so
        // the texts are compared, not the pointers.
        EXPECT_NE(reachedAt(path), hit) << path << " takes the click and would be switched off";
    }
    EXPECT_EQ(reachedAt("/Canvas/HUD/PauseButton"), "PauseButton");
}

TEST_F(GameScenes, TheSoundSettingsOkIsPressedRatherThanTheMenuButtonUnderIt) {
    ASSERT_TRUE(world().loadSceneNow("Splash"));
    game->runFrames(2);
    ASSERT_TRUE(world().loadSceneNow("MainMenu"));
    game->runFrames(2);
    // Opened by hand, after both scenes have run their frames. The two checks below cover both
    // sides of the overlap: the panel's own button is pressed, and a menu button whose middle lies
    // under the panel is not.
    object("/SoundsManager/Settings").setActive(true);
    EXPECT_EQ(reachedAt("/SoundsManager/Settings/Ok"), "Ok");
    // The settings panel covers the main menu: its buttons are not pressed through it.
    EXPECT_EQ(reachedAt("/Menu/MainMenuHud/Vehicles"), "blocked by Settings");
}

}  // namespace
}  // namespace wg
