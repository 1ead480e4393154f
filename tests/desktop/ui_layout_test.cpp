// The game's screens laid out in windows of many shapes and sizes: nothing cut off by the window or
// the banner, no two widgets of one screen or one panel on top of each other.
#include "app/desktop/view/ui_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/game.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace wg {
namespace {

// A window to lay the screens out in, its size in pixels as width and height; the name goes into
// the failure messages.
struct WindowShape {
    const char* name;
    glm::vec2 size;
};

// The order matters: the fault table below picks shapes by index, 0 for 720p, 4 for 21:9 and 7 for
// the upright phone. Add new shapes at the end, or change those indices too.
const WindowShape kShapes[] = {
    {"720p 16:9", {1280, 720}},       {"4K 16:9", {3840, 2160}},          {"4:3", {1024, 768}},
    {"4:3 large", {2048, 1536}},      {"21:9", {2560, 1080}},             {"21:9 4K", {5120, 2160}},
    {"phone landscape", {2340, 1080}}, {"phone portrait", {1080, 2340}},
};

// The banner's strip as a 50-point banner takes it (1.4 canvas pixels a point, scaled with the window).
float bannerStrip(glm::vec2 window) { return 50.0f * 1.4f * window.y / kCanvasSize.y; }

TEST(UiLayoutCheck, FindsWidgetsCutOffOrOnTopOfEachOther) {
    struct Case {
        const char* what;
        std::function<void(World&)> build;
        bool fault;
    };
    // A rect is x, y, width, height. Without a parent the button stands at the root of the world;
    // with a panel as parent it belongs to that panel. The object is returned so that a case can
    // add a label to the same object.
    auto button = [](World& w, const char* name, glm::vec4 rect, SceneObject* parent = nullptr) {
        SceneObject* o = w.createObject(name, parent);
        o->add<Button>()->rect = rect;
        return o;
    };
    // Sharing an edge is no overlap: a button at y 100 and 60 high ends at 160, where the touching
    // one begins. Moved to 150, 130 the second covers 150 x 30 of the first, which is a fault. At
    // the right edge, 1200 + 200 passes the canvas width of 1280 and is cut off, while a button
    // starting at 1400 is wholly outside and counts as scrolled away.
    const Case cases[] = {
        {"two buttons apart", [&](World& w) { button(w, "A", {100, 100, 200, 60}), button(w, "B", {100, 180, 200, 60}); },
         false},
        {"two buttons that touch", [&](World& w) { button(w, "A", {100, 100, 200, 60}), button(w, "B", {100, 160, 200, 60}); },
         false},
        {"two buttons on top of each other",
         [&](World& w) { button(w, "A", {100, 100, 200, 60}), button(w, "B", {150, 130, 200, 60}); }, true},
        {"a button and its own label",
         [&](World& w) { button(w, "A", {100, 100, 200, 60})->add<TextLabel>()->text = "OK"; }, false},
        {"a label over a button beside it",
         [&](World& w) {
             button(w, "A", {100, 100, 200, 60});
             // The label starts at x 250 and the button ends at 300, so they share 50 pixels. The
             // text is needed for the fault, as the empty label in the next case covers a whole
             // button and is still accepted.
             TextLabel* l = w.createObject("Cash")->add<TextLabel>();
             l->rect = {250, 120, 200, 40}, l->text = "120";
         },
         true},
        {"an empty label over a button",
         [&](World& w) {
             button(w, "A", {100, 100, 200, 60});
             w.createObject("Map")->add<TextLabel>()->rect = {100, 100, 200, 60};
         },
         false},
        {"a dialog over the screen's buttons",
         [&](World& w) {
             // Under spans x 500 to 700 and Ok 540 to 740 at the same height, yet this is no
             // fault: Ok is a child of the panel, and widgets of a panel are not held against
             // those of the screen beneath it.
             button(w, "Under", {500, 300, 200, 60});
             SceneObject* panel = w.createObject("Dialog");
             panel->add<Image>()->rect = {340, 160, 600, 400};
             button(w, "Ok", {540, 300, 200, 60}, panel);
         },
         false},
        {"two buttons of one dialog on each other",
         [&](World& w) {
             // Having a common panel brings the comparison back: Yes ends at x 600 and No starts
             // at 500.
             SceneObject* panel = w.createObject("Dialog");
             panel->add<Image>()->rect = {340, 160, 600, 400};
             button(w, "Yes", {400, 400, 200, 60}, panel), button(w, "No", {500, 400, 200, 60}, panel);
         },
         true},
        {"a button past the canvas' right edge", [&](World& w) { button(w, "A", {1200, 100, 200, 60}); }, true},
        {"a button under the banner's strip", [&](World& w) { button(w, "A", {100, -10, 200, 60}); }, true},
        {"a page scrolled wholly off the canvas", [&](World& w) { button(w, "A", {1400, 100, 200, 60}); }, false},
    };
    // The verdict must be the same in a usual, a wide and a tall window, since the rects are given
    // on the canvas and not in window pixels.
    for (const Case& c : cases)
        for (const WindowShape& shape : {kShapes[0], kShapes[4], kShapes[7]}) {
            // A new world for every run, so widgets of an earlier case cannot add faults to this
            // one.
            World world;
            c.build(world);
            std::vector<std::string> faults = layoutFaults(world, shape.size, 0);
            // Only whether there are faults is compared, not how many or their wording.
            EXPECT_EQ(!faults.empty(), c.fault) << c.what << " at " << shape.name
                                                << (faults.empty() ? "" : ": " + faults[0]);
        }
}

TEST(UiLayoutCheck, TheBannerStripTakesTheTopOfEveryWindowShape) {
    for (const WindowShape& shape : kShapes) {
        World world;
        // The button starts at y 0, so nothing spare lies above it: a banner that simply covered
        // the top of the canvas would cut it at once.
        world.createObject("Top")->add<Button>()->rect = {40, 0, 200, 60};
        EXPECT_TRUE(layoutFaults(world, shape.size, 0).empty()) << shape.name;
        // Fitted below a banner the canvas shrinks; the widget at its top is still all seen.
        EXPECT_TRUE(layoutFaults(world, shape.size, bannerStrip(shape.size)).empty()) << shape.name;
    }
}

// The game's own screens, each with what it shows at one time.
class GameScreens : public ::testing::Test {
  protected:
    // The folder is named after the running test, so tests run side by side do not share a save
    // file. It is emptied first because a run that broke off may have left its save behind, and
    // the game must start from a new one.
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              (std::string("wg_ui_layout_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(GameConfig{WG_ASSETS_DIR, (dir / "save.db").string()});
    }
    // The game goes first, so that it no longer uses save.db when the folder is deleted.
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    World& world() { return game->world(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after a
    // failed load still run, on whatever scene is there.
    void load(const std::string& scene) {
        ASSERT_TRUE(world().loadSceneNow(scene)) << scene;
        game->runFrames(2);
    }
    // The null check returns before the object is used. The path must exist in the scene now
    // loaded, so call load first.
    void show(const std::string& path, bool active = true) {
        SceneObject* o = world().findPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->setActive(active);
        game->runFrames(1);  // the screen's scripts fill it in as it opens
    }
    // Every fault at every window shape, with and without the banner.
    void expectLaidOut(const std::string& screen) {
        // The faults at the first shape that has any: the others mostly repeat them.
        for (const WindowShape& shape : kShapes)
            for (float banner : {0.0f, bannerStrip(shape.size)}) {
                // A clean screen is laid out 16 times, for eight shapes with and without the
                // banner; the first layout with faults reports all of them and ends the search.
                std::vector<std::string> faults = layoutFaults(world(), shape.size, banner);
                for (const std::string& fault : faults)
                    ADD_FAILURE() << screen << " at " << shape.name << (banner > 0 ? " with a banner" : "") << ": "
                                  << fault;
                if (!faults.empty()) return;
            }
    }

    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

// The consent and privacy panels are closed first so that the menu is judged alone. Each panel is
// then opened, checked and closed again before the next, or two open panels would be judged
// together.
TEST_F(GameScreens, TheMainMenuAndItsPanels) {
    load("Splash");
    load("MainMenu");
    show("/Menu/ConsentPanel", false);
    show("/Menu/PrivacyPanel", false);
    expectLaidOut("the main menu");
    const char* panels[] = {"/Menu/PrivacyPanel", "/Menu/ConsentPanel", "/Menu/ConsentPrivacy", "/Menu/ExitPanel",
                            "/SoundsManager/Settings"};
    for (const char* panel : panels) {
        show(panel);
        expectLaidOut(panel);
        show(panel, false);
    }
}

TEST_F(GameScreens, TheLevelSelectionOnEveryPage) {
    load("Splash");
    load("MainMenu");
    show("/Menu/MainMenuHud", false);
    show("/Menu/LevelSelection");
    SceneObject* strip = world().findPath("/Menu/LevelSelection/Strip");
    ASSERT_NE(strip, nullptr);
    // The four pages lie 1100 apart, evenly about zero. Only x is changed, and the pages that end
    // up wholly off the canvas are not counted as cut off.
    for (float page : {1650.0f, 550.0f, -550.0f, -1650.0f}) {
        glm::vec3 at = strip->localPosition();
        strip->setLocalPosition({page, at.y, at.z});
        expectLaidOut("the level selection at page " + std::to_string(page));
    }
}

TEST_F(GameScreens, TheShowroomsAndTheirMessages) {
    load("Splash");
    load("MainMenu");
    show("/Menu/MainMenuHud", false);
    for (const char* store : {"/Menu/VehicleStore", "/Menu/JetSelection"}) {
        show(store);
        // Past the first item both browsing buttons show.
        show(std::string(store) + "/Previous");
        show(std::string(store) + "/Next");
        expectLaidOut(store);
        // The messages are opened over the store, which stays active, and closed one by one; the
        // store itself is closed before the next one opens.
        for (const char* message : {"/NECMessage", "/ConfirmBuy"}) {
            show(std::string(store) + message);
            expectLaidOut(std::string(store) + message);
            show(std::string(store) + message, false);
        }
        show(store, false);
    }
    load("PlayerStore");
    show("/Canvas/Previous");
    show("/Canvas/Next");
    show("/Canvas/Video");
    expectLaidOut("the ranger store");
    for (const char* message : {"/Canvas/NECMessage", "/Canvas/ConfirmBuy"}) {
        show(message);
        expectLaidOut(message);
        show(message, false);
    }
}

TEST_F(GameScreens, TheLevelsHudWithEverythingItCanShowAndItsDialogs) {
    // The level number goes into the store before the scene is loaded, so that the scene finds it
    // there when it starts.
    game->store().setInt("Level_Number", 1);
    load("GamePlay");
    // All that the HUD may show at once: the time running out, the parked notice, the vehicle's help.
    show("/Canvas/HUD/TimeAlarm");
    show("/Canvas/HUD/Parked");
    show("/Canvas/VehicleHud");
    expectLaidOut("the level's HUD");
    // The HUD's extras stay on under each dialog, so every dialog is checked over the fullest HUD.
    for (const char* dialog : {"/Canvas/Dialogs/PausePanel", "/Canvas/Dialogs/LevelCompletePanel",
                               "/Canvas/Dialogs/FinalLevelPanel", "/Canvas/Dialogs/LevelFailedPanel",
                               "/Canvas/RateUsPanel"}) {
        show(dialog);
        expectLaidOut(dialog);
        show(dialog, false);
    }
}

// Each level brings widgets of its own (its task texts, its gauges) onto the HUD.
TEST_F(GameScreens, EveryLevelsHud) {
    // The scene is loaded anew for each level, so widgets of one level do not stay for the next.
    for (int level = 1; level <= 16; ++level) {
        game->store().setInt("Level_Number", level);
        load("GamePlay");
        expectLaidOut("level " + std::to_string(level) + "'s HUD");
    }
}

}  // namespace
}  // namespace wg
