// The main menu: privacy panel at start, the back key's exit dialog and its blocks, the single
// published controller, and the consent panel.
#include <gtest/gtest.h>

#include "engine/app/app_services.h"
#include "engine/components/engine_components.h"
#include "engine/input/input.h"
#include "frontend/concent_and_policy.h"
#include "frontend/main_menu_controller.h"
#include "progress/keys.h"
#include "tests/frontend/front_fixture.h"

namespace wg {
namespace {

// Builds a menu with its hud, exit, privacy and level panels, then drives it through the back key
// and the methods its buttons call. Saved keys must be set before build(), which runs the menu's
// start.
class MainMenu : public fronttest::FrontFixture {
  protected:
    MainMenuController* menu = nullptr;
    SceneObject *root = nullptr, *hud = nullptr, *exitPanel = nullptr, *privacy = nullptr, *levels = nullptr;

    void SetUp() override { installEngineServices(world); }

    void build(bool privacyShownByScene = false) {
        root = make("Menu");
        hud = world.createObject("Hud", root);
        exitPanel = world.createObject("Exit", root);
        exitPanel->setActive(false);
        privacy = world.createObject("Privacy", root);
        privacy->setActive(privacyShownByScene);
        // Left switched on, unlike the exit panel, so finding it off after build() shows that the
        // menu hid it.
        levels = world.createObject("Levels", root);
        menu = attach<MainMenuController>(root);
        menu->MainMenuHud = hud;
        menu->ExitPanel = exitPanel;
        menu->PrivacyPanel = privacy;
        menu->MainMenu = {hud};
        menu->levelsSelection = {levels};
        root->setActive(true);
        // One frame lets the controller finish starting before a test looks at the panels.
        frames(1);
    }
    // The press and the release each get a frame of their own, so the menu sees the key go down
    // and the next tap begins from a released key.
    void tapBack() {
        world.service<Input>()->press(Key::Back);
        frames(1);
        world.service<Input>()->release(Key::Back);
        frames(1);
    }
};

TEST_F(MainMenu, FirstStartShowsPrivacyAndBackKeyStillOpensExit) {
    build();
    EXPECT_TRUE(privacy->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(levels->activeSelf());
    // The privacy panel shown at start does not block the back key; the same panel opened from the
    // menu does, as a later test checks.
    tapBack();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    menu->ExitNo();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(MainMenu, PrivacyKeyDecidesThePanel) {
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}};  // 2 keeps the scene's state
    for (auto [value, sceneShows] : cases) {
        store.setInt(keys::Privacy, value);
        build(sceneShows);
        EXPECT_EQ(privacy->activeSelf(), sceneShows) << value;
        // The old controller has to be gone before the next build, because a second one destroys
        // its own object.
        world.destroyImmediate(root);
    }
    // The value 2 is tried with the panel hidden as well, to show that it leaves either state as
    // it was.
    store.setInt(keys::Privacy, 2);
    build(false);
    EXPECT_FALSE(privacy->activeSelf());
}

TEST_F(MainMenu, OpeningThePolicyPageAcceptsIt) {
    build();
    menu->OpenPrivacyUrl();
    EXPECT_EQ(store.getInt(keys::Privacy), 1);
    EXPECT_FALSE(privacy->activeSelf());
}

TEST_F(MainMenu, PrivacyOpenedFromMenuBlocksBackUntilClosed) {
    build();
    menu->mainToPrivacyNext();
    tapBack();
    EXPECT_FALSE(exitPanel->activeSelf());
    menu->PrivacyToMainBack();
    EXPECT_FALSE(privacy->activeSelf());
    EXPECT_FALSE(store.hasKey(keys::Privacy));  // so the panel returns at the next visit
    tapBack();
    EXPECT_TRUE(exitPanel->activeSelf());
}

TEST_F(MainMenu, LevelSelectionBlocksBackUntilLSToMain) {
    // An accepted policy keeps the privacy panel out of the way, so the level selection alone
    // accounts for the blocked back key.
    store.setInt(keys::Privacy, 1);
    build();
    menu->mainToLevesNext();
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    tapBack();
    EXPECT_FALSE(exitPanel->activeSelf());
    menu->LSToMain();
    tapBack();
    EXPECT_TRUE(exitPanel->activeSelf());
}

TEST_F(MainMenu, HoldingBackOpensTheDialogOnceAndExitYesQuits) {
    store.setInt(keys::Privacy, 1);
    build();
    // The key is not released: five held frames must count as one press and leave the dialog open.
    world.service<Input>()->press(Key::Back);
    frames(5);
    EXPECT_TRUE(menu->exitDialogOpen());
    menu->ExitYes();
    EXPECT_TRUE(world.service<AppServices>()->quitRequested());
}

TEST_F(MainMenu, SecondControllerDestroysItsOwnObject) {
    build();
    SceneObject* other = make("Second");
    attach<MainMenuController>(other);
    // The object is expected to be destroyed during the coming frame, so the test holds a Ref,
    // which then turns false, rather than reading through the plain pointer.
    Ref<SceneObject> otherRef(other);
    other->setActive(true);
    frames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(MainMenuController::instance.get(), menu);
}

// Needs no engine services, just the saved store from the base fixture. The panel starts hidden,
// so seeing it means the script opened it.
class Consent : public fronttest::FrontFixture {
  protected:
    SceneObject* panel = nullptr;
    void start() {
        SceneObject* obj = make("Consent");
        panel = world.createObject("Panel", obj);
        panel->setActive(false);
        attach<ConcentAndPolicy>(obj)->consentPanel = panel;
        obj->setActive(true);
        frames(1);
    }
};

TEST_F(Consent, PanelShowsOnlyWithoutAStoredAnswer) {
    start();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(store.hasKey(keys::ConsentSet));
}

TEST_F(Consent, AnyStoredAnswerHidesThePanel) {
    // 0 is a real answer, the one Decline stores, so it is the key's presence that hides the panel
    // and not its value.
    store.setInt(keys::ConsentSet, 0);
    start();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Consent, AnswersAreStored) {
    start();
    auto* consent = panel->parent()->get<ConcentAndPolicy>();
    consent->Decline();
    EXPECT_EQ(store.getInt(keys::ConsentSet), 0);
    EXPECT_FALSE(panel->activeSelf());
    // A later answer replaces the earlier one, even though the panel is already closed.
    consent->Accept();
    EXPECT_EQ(store.getInt(keys::ConsentSet), 1);
}

}  // namespace
}  // namespace wg
