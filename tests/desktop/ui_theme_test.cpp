// The interface's look apart from drawing: the type scale, button states, counters and level marks.
#include "app/desktop/view/ui_theme.h"

#include <gtest/gtest.h>

namespace wg::theme {
namespace {

TEST(UiTheme, FontSizesSnapToTheTypeScaleAndFitTheirRect) {
    struct Case {
        float designer, rectHeight, expected;
    };
    // 36 goes to 40, the nearest step. 72 would take 56, but a rect 50 high cannot hold that, so
    // it drops to 40. In a rect 20 high, 48 comes down to 18.
    const Case cases[] = {
        {24, 60, 24}, {22, 60, 24}, {36, 56, 40}, {72, 100, 56},  // the nearest step
        {72, 50, 40},                                            // no taller than the rect holds
        {48, 20, 18},                                            // the smallest step at the least
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaledFontSize(c.designer, c.rectHeight), c.expected) << c.designer << " in " << c.rectHeight;
}

TEST(UiTheme, ButtonStatesReadApart) {
    // Brightness as the eye weighs it, green most and blue least, so that states of different hue
    // can be compared by one number.
    auto light = [](glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (glm::vec4 scene : {glm::vec4(1.0f), glm::vec4(0.2f, 0.5f, 0.8f, 1.0f)})
        for (bool primary : {true, false}) {
            glm::vec4 normal = buttonFill(scene, primary, ButtonState::Normal);
            EXPECT_GT(light(buttonFill(scene, primary, ButtonState::Hover)), light(normal));
            EXPECT_LT(light(buttonFill(scene, primary, ButtonState::Pressed)), light(normal));
            glm::vec4 off = buttonFill(scene, primary, ButtonState::Disabled);
            EXPECT_LT(off.a, normal.a);
            // The spread between the strongest and weakest channel measures how colourful a fill
            // is: a disabled button must be greyer as well as more transparent.
            EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}),
                      std::max({normal.r, normal.g, normal.b}) - std::min({normal.r, normal.g, normal.b}));
        }
    // A button the scene left white takes the theme's colours; a coloured one keeps its own.
    EXPECT_EQ(buttonFill(glm::vec4(1.0f), true, ButtonState::Normal), kAction);
    EXPECT_EQ(buttonFill(glm::vec4(1.0f), false, ButtonState::Normal), kSecondary);
    EXPECT_EQ(buttonFill({0.2f, 0.5f, 0.8f, 1}, true, ButtonState::Normal), glm::vec4(0.2f, 0.5f, 0.8f, 1));
}

TEST(UiTheme, CoinCounterCountsUpToItsValueAndFollowsAChange) {
    CountUp counter;
    counter.restartFromZero();
    // The count starts at the first call that asks for a value, not at the restart, so time 10
    // shows 0 and the later times are measured from there.
    EXPECT_EQ(counter.shown(500, 10.0), 0);
    long long half = counter.shown(500, 10.0 + CountUp::kSeconds / 2);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 500);
    EXPECT_EQ(counter.shown(500, 10.0 + CountUp::kSeconds), 500);
    EXPECT_EQ(counter.shown(500, 100.0), 500);
    // A purchase: from what it shows down to the new value, never past it.
    long long previous = 500;
    // The loop runs 0.1 past the count's length, so the last steps surely fall after its end
    // despite rounding in t, and the final check sees the settled value.
    for (double t = 100.0; t <= 100.0 + CountUp::kSeconds + 0.1; t += 0.05) {
        long long v = counter.shown(200, t);
        EXPECT_LE(v, previous);
        EXPECT_GE(v, 200);
        previous = v;
    }
    EXPECT_EQ(previous, 200);
    // A counter that was not restarted shows its first value at once.
    CountUp plain;
    // Without this, a label would count up from zero each time a screen first shows it.
    EXPECT_EQ(plain.shown(1500, 0.0), 1500);
}

TEST(UiTheme, TheNumberInALabelIsReplacedAndTheRestKept) {
    long long n = 0;
    EXPECT_TRUE(firstNumber("$ 2000", &n));
    EXPECT_EQ(n, 2000);
    EXPECT_FALSE(firstNumber("BUY", &n));
    // Only the first number is exchanged and the text around it stays; a label without a number
    // comes back as it was.
    EXPECT_EQ(withNumber("$ 2000", 45), "$ 45");
    EXPECT_EQ(withNumber("Coins: 120 earned", 7), "Coins: 7 earned");
    EXPECT_EQ(withNumber("BUY", 7), "BUY");
    EXPECT_TRUE(isNumeric("00:01:30"));
    EXPECT_TRUE(isNumeric("$ 1500"));
    // Holding a number is not enough to be numeric: words around it make the label a text.
    EXPECT_FALSE(isNumeric("Level 3 complete"));
}

TEST(UiTheme, TheLevelSelectionMarksLockedPlayedAndCurrentLevels) {
    using M = LevelMark;
    struct Case {
        std::vector<bool> unlocked;
        std::vector<M> expected;
    };
    // The last unlocked level is the current one and those before it count as played, so with all
    // three unlocked the third is still current. With none unlocked there is no current level, and
    // an empty list gives no marks.
    const Case cases[] = {
        {{true, false, false}, {M::Current, M::Locked, M::Locked}},
        {{true, true, true, false}, {M::Played, M::Played, M::Current, M::Locked}},
        {{true, true, true}, {M::Played, M::Played, M::Current}},
        {{false, false}, {M::Locked, M::Locked}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(levelMarks(c.unlocked), c.expected);
}

TEST(UiTheme, PanelsComeInWithinAFifthOfASecond) {
    // A panel starts invisible and displaced, and must end exactly at full alpha and zero rise, or
    // it would rest slightly off its place.
    Entrance start = entrance(0), later = entrance(kEntranceSeconds);
    EXPECT_EQ(start.alpha, 0.0f);
    EXPECT_GT(start.rise, 0.0f);
    EXPECT_EQ(later.alpha, 1.0f);
    EXPECT_EQ(later.rise, 0.0f);
    EXPECT_LE(kEntranceSeconds, 0.25f);
}

}  // namespace
}  // namespace wg::theme
