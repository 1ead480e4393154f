// The level selection: the opening face, the locking rule, choosing a level during the opening
// move, and the paging bounds and latch.
#include <gtest/gtest.h>

#include "engine/anim/anim_params.h"
#include "engine/components/engine_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "environment/flasher.h"
#include "frontend/level_manager1.h"
#include "progress/keys.h"
#include "tests/frontend/front_fixture.h"

namespace wg {
namespace {

// Builds a level screen of sixteen buttons on a sliding strip. Tests set the saved store first,
// then call build(), because the screen reads its opening face and locks when the panel is
// switched on.
class LevelSelection : public fronttest::FrontFixture {
  protected:
    // Strip x for each face. Neighbours are 1100 apart, the distance the tests pass to the paging
    // buttons, so one page forward from face 0 ends on face 1: 1650 - 1100 = 550.
    static constexpr float kFaces[4] = {1650.0f, 550.0f, -550.0f, -1650.0f};
    SceneObject *panel = nullptr, *strip = nullptr;
    levelManager1* screen = nullptr;
    Button* play = nullptr;

    void SetUp() override { installEngineServices(world); }

    void build(int faceFromScene = 0) {
        panel = make("Levels");
        strip = world.createObject("Strip", panel);
        screen = attach<levelManager1>(panel);
        for (int i = 0; i < 16; ++i) {
            SceneObject* b = world.createObject("Level" + std::to_string(i + 1), strip);
            // The glow has to be the button's first child, since glow() fetches it with child(0).
            SceneObject* glow = world.createObject("Glow", b);
            glow->add<Image>()->setFillAmount(1.0f);
            glow->add<AnimParams>();
            screen->levelButton.push_back(b->add<Button>());
        }
        SceneObject* next = world.createObject("Play", panel);
        play = next->add<Button>();
        // Starts disabled, so a test that finds it enabled knows that choosing a level did it.
        next->add<flasher>()->setEnabled(false);
        screen->NextBtn = play;
        screen->ButtonsTransform = strip;
        screen->PersuitsValues.assign(std::begin(kFaces), std::end(kFaces));
        screen->FaceValue = faceFromScene;
        // Switched on last: the components' lifecycle must not run before the buttons, strip and
        // face values are filled in.
        panel->setActive(true);
    }
    // Takes the level number counted from 1, while levelButton is indexed from 0.
    SceneObject* glow(int level) { return screen->levelButton[level - 1]->object().child(0); }
    float stripX() const { return strip->localPosition().x; }
};

TEST_F(LevelSelection, OpeningFaceFollowsTheLevelNumber) {
    // Each face holds four levels, so 5 to 8 open face 1 and 16 opens face 3. Level 0 opens face 0
    // although the scene asks for 2; 17 has no button and leaves the scene's face alone.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {12, 2}, {16, 3}, {17, 2}};
    for (auto [level, face] : cases) {
        store.setInt(keys::Level_Number, level);
        build(2);  // the scene's face, kept for 17 and above
        EXPECT_EQ(screen->FaceValue, face) << level;
        runFor(1.2);
        EXPECT_NEAR(stripX(), kFaces[face], 1e-3) << level;
        EXPECT_NEAR(strip->localPosition().y, levelManager1::kStripY, 1e-4);
        // Removes the whole screen at once, so the next case starts with a fresh panel and strip.
        world.destroyImmediate(panel);
    }
}

TEST_F(LevelSelection, OnlyTheValueOneUnlocks) {
    // The second index counts from 0: this unlocks level 2, while the value 2 stored below leaves
    // level 4 locked. Level 1 needs no entry, as the screen writes its 1 itself.
    store.setInt(keys::levels(0, 1), 1);
    store.setInt(keys::levels(0, 3), 2);
    build();
    EXPECT_EQ(store.getInt(keys::levels(0, 0)), 1);
    for (int level = 1; level <= 16; ++level)
        EXPECT_EQ(screen->levelButton[level - 1]->interactable, level <= 2) << level;
    EXPECT_FALSE(play->interactable);
}

TEST_F(LevelSelection, ChoosingDuringTheOpeningMoveLosesOnlyTheHighlight) {
    build();
    // Ten frames are a sixth of a second, so the opening move is still under way when the level is
    // chosen. Its end then resets the glow, but the saved level and the play button keep the
    // choice.
    frames(10);
    screen->levelSetting(1);
    EXPECT_EQ(store.getInt(keys::Level_Number), 1);
    EXPECT_TRUE(glow(1)->get<AnimParams>()->enabled());
    EXPECT_TRUE(play->interactable);
    EXPECT_TRUE(play->object().get<flasher>()->enabled());
    runFor(1.0);
    EXPECT_FALSE(glow(1)->get<AnimParams>()->enabled());
    EXPECT_FLOAT_EQ(glow(1)->get<Image>()->fillAmount(), levelManager1::kRestingFill);
    EXPECT_TRUE(play->interactable);
    EXPECT_EQ(store.getInt(keys::Level_Number), 1);
}

TEST_F(LevelSelection, LevelOutsideTheButtonsIsIgnored) {
    build();
    for (int bad : {0, 17, -3}) screen->levelSetting(bad);
    EXPECT_FALSE(store.hasKey(keys::Level_Number));
    EXPECT_FALSE(play->interactable);
}

TEST_F(LevelSelection, PagingLatchAllowsOneMoveAtATime) {
    build();
    runFor(1.2);
    screen->ForwardBtn(1100);
    // Pressed while the first move is running, so it is dropped. Had it counted, the strip would
    // end at -550 instead of 550.
    screen->ForwardBtn(1100);
    runFor(1.2);
    EXPECT_NEAR(stripX(), kFaces[1], 1e-3);
    EXPECT_FALSE(screen->pagingMoveRunning());
    screen->BackwardBtn(1100);
    runFor(1.2);
    EXPECT_NEAR(stripX(), kFaces[0], 1e-3);
}

TEST_F(LevelSelection, LeavingDuringAPagingMoveDoesNotBlockPagingForGood) {
    build();
    runFor(1.2);
    screen->ForwardBtn(1100);
    frames(10);
    // Switching the panel off cuts the paging move short before it can release the latch by
    // finishing. The page forward after reopening works only if the latch was cleared some other
    // way.
    panel->setActive(false);
    panel->setActive(true);
    runFor(1.2);
    float opened = stripX();
    screen->ForwardBtn(1100);
    runFor(1.2);
    EXPECT_NEAR(stripX(), opened - 1100, 1e-3);
}

TEST_F(LevelSelection, BoundsAreTestedOnTheStartingPosition) {
    build();
    runFor(1.2);
    // Forward is refused from -600 and backward from 1650. One unit inside either bound the full
    // 1100 is still travelled, even past the last face: -599 - 1100 = -1699 and 1649 + 1100 =
    // 2749. The landing point is not limited.
    const struct {
        float x;
        bool forward;
        float expected;
    } cases[] = {{-600.0f, true, -600.0f},
                 {-599.0f, true, -1699.0f},
                 {1650.0f, false, 1650.0f},
                 {1649.0f, false, 2749.0f}};
    for (const auto& c : cases) {
        strip->setLocalPosition({c.x, levelManager1::kStripY, 0});
        if (c.forward)
            screen->ForwardBtn(1100);
        else
            screen->BackwardBtn(1100);
        runFor(1.2);
        EXPECT_NEAR(stripX(), c.expected, 1e-3) << c.x;
    }
}

}  // namespace
}  // namespace wg
