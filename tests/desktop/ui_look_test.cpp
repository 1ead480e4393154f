/*
 * Checks the look rules that need no drawing: which colour a text gets on its backdrop, and how
 * opaque an image is at a moment of a named clip. The colour tests hold the chosen text against
 * contrastRatio, whose own range is checked separately. The clip test reads an optional alpha,
 * empty for names without a clip.
 */
#include "app/desktop/view/ui_look.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

TEST(LegibleText, KeepsReadableColoursAndReplacesVanishingOnes) {
    struct Case {
        const char* what;
        glm::vec4 text;
        glm::vec3 backdrop;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"white on white turns dark", {1, 1, 1, 1}, {1, 1, 1}, {0.08f, 0.08f, 0.1f}},
        {"white on light grey turns dark", {1, 1, 1, 1}, {0.75f, 0.75f, 0.75f}, {0.08f, 0.08f, 0.1f}},
        {"black on black turns white", {0, 0, 0, 1}, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"white on a dark green button stays", {1, 1, 1, 1}, {0.2f, 0.35f, 0.2f}, {1, 1, 1}},
        {"a designer's yellow on black stays", {1, 0.85f, 0.2f, 1}, {0, 0, 0}, {1, 0.85f, 0.2f}},
    };
    for (const Case& c : cases) {
        glm::vec4 got = legibleTextColour(c.text, c.backdrop);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.what;
        // Kept and replaced colours alike must reach a contrast of 3.
        EXPECT_GE(contrastRatio(glm::vec3(got), c.backdrop), 3.0f) << c.what;
    }
    // White on white has its colour replaced, but the alpha must come through unchanged.
    EXPECT_FLOAT_EQ(legibleTextColour({1, 1, 1, 0.4f}, {1, 1, 1}).a, 0.4f) << "fading text keeps fading";
}

TEST(LegibleText, ContrastRunsFromOneToTwentyOne) {
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21
    // and equal colours give 1.
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {1, 1, 1}), 21.0f, 1e-3);
    EXPECT_NEAR(contrastRatio({0.3f, 0.6f, 0.2f}, {0.3f, 0.6f, 0.2f}), 1.0f, 1e-6);
}

TEST(UiClips, ScreenFadeGoesToBlackAndBackAndUnknownClipsLeaveTheImage) {
    EXPECT_FLOAT_EQ(*uiClipAlpha("ScreenFade", 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(*uiClipAlpha("ScreenFade", 1.0f), 1.0f);
    EXPECT_LT(*uiClipAlpha("ScreenFade", 0.5f), 1.0f);
    EXPECT_GT(*uiClipAlpha("ScreenFade", 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(*uiClipAlpha("ScreenFade", 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(*uiClipAlpha("ScreenFade", 5.0f), 0.0f) << "a state held past its end stays clear";
    for (float t : {0.0f, 0.4f, 1.3f}) {
        float a = *uiClipAlpha("highlight", t);
        EXPECT_GE(a, 0.4f);
        EXPECT_LE(a, 1.0f);
    }
    // No value means the clip sets no alpha, which differs from an alpha of 0, a fully clear
    // image.
    EXPECT_FALSE(uiClipAlpha("Clear", 1.0f));
    EXPECT_FALSE(uiClipAlpha("", 0.0f));
}

}  // namespace
}  // namespace wg
