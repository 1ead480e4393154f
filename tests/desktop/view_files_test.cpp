/*
 * Checks three helpers for scripted desktop runs: the parser of input scripts, the PNG encoder and
 * decoder, and the checks that judge a screenshot. The PNG functions and the screen checks return
 * a text that is empty on success and says what is wrong otherwise, while the parser collects its
 * messages in a list. The pictures are built in memory by a small helper, and no picture file is
 * needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/view/input_script.h"
#include "app/desktop/view/png_image.h"
#include "app/desktop/view/screen_check.h"

namespace wg {
namespace {

TEST(InputScript, ReadsEveryStepKind) {
    InputScript s = parseInputScript(
        "# a comment\n"
        "click /Canvas/Play\n"
        "click /Canvas/Level1 within 3  # trailing comment\n"
        "await /Canvas/HUD within 2\n"
        "wait 0.5\n"
        "key tap Space\n"
        "screenshot a.png expect /Canvas/Play /Canvas/Title\n"
        "screenshot b.png\n"
        "quit\n",
        "flow.input");
    // The message indexes the first error, which is fine on an empty list because GoogleTest
    // evaluates the streamed part only when the assertion fails.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0];
    // The text has nine lines, and the comment line yields no step, which leaves eight.
    ASSERT_EQ(s.steps.size(), 8u);
    EXPECT_EQ(s.steps[0].kind, InputStep::Kind::Click);
    // A click without "within" waits up to a default of 10 seconds; the next step overrides it
    // with 3.
    EXPECT_EQ(s.steps[0].seconds, 10);
    EXPECT_EQ(s.steps[1].seconds, 3);
    EXPECT_EQ(s.steps[1].line, 3);
    EXPECT_EQ(s.steps[2].kind, InputStep::Kind::Await);
    EXPECT_EQ(s.steps[4].kind, InputStep::Kind::KeyTap);
    EXPECT_EQ(s.steps[5].expected, (std::vector<std::string>{"/Canvas/Play", "/Canvas/Title"}));
    EXPECT_TRUE(s.steps[6].expected.empty());
    EXPECT_EQ(s.steps[7].kind, InputStep::Kind::Quit);
}

TEST(InputScript, ReportsEveryBadLineAndKeepsNoSteps) {
    InputScript s = parseInputScript(
        "wait soon\n"
        "click Canvas/Play\n"
        "key press W\n"
        "key tap Q\n"
        "screenshot a.png expect\n"
        "jump\n"
        "wait 1\n"
        "wait -1\n",
        "flow.input");
    EXPECT_EQ(s.errors, (std::vector<std::string>{
                            "flow.input:1: wait takes a number of seconds",
                            "flow.input:2: click takes an object path (/Canvas/...) [within SECONDS]",
                            "flow.input:3: key takes down, up or tap, not \"press\"",
                            "flow.input:4: unknown key \"Q\"",
                            "flow.input:5: expect takes at least one widget path",
                            "flow.input:6: unknown step \"jump\"",
                            "flow.input:8: wait takes a number of seconds",
                        }));
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(loadInputScript("no/such/file.input").errors,
              std::vector<std::string>{"no/such/file.input: cannot read the input script"});
}

// Pixels are three bytes each, red, green, blue, stored row after row without padding.
RgbImage filled(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b});
    return img;
}

TEST(PngImage, RoundTripsLargePicturesAndRefusesDamage) {
    RgbImage img = filled(300, 250, 10, 20, 30);
    uint32_t noise = 1;  // pixels that do not compress away, so the damage below falls in the data
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The top byte is
    // taken because the low bits of such a generator repeat after short periods. The fixed seed
    // gives the same picture on every run.
    for (uint8_t& v : img.pixels) v = static_cast<uint8_t>((noise = noise * 1664525u + 1013904223u) >> 24);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(encodePng(img, bytes), "");
    RgbImage back;
    ASSERT_EQ(decodePng(bytes, back), "");
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 250);
    EXPECT_EQ(back.pixels, img.pixels);

    std::vector<uint8_t> damaged = bytes;
    // The signature takes 8 bytes, the IHDR chunk 25, and the length and type of the next chunk 8.
    // With IDAT directly after IHDR its data starts at byte 41, so byte 60 lies in the data and
    // leaves the chunk's length and name readable.
    damaged[60] ^= 0xff;  // inside the image data: its checksum no longer matches
    EXPECT_EQ(decodePng(damaged, back), "chunk IDAT is damaged");
    // A hundred bytes keep the start of the image chunk but not its end, so the stated length
    // reaches past the data. This has to be noticed before the checksum is read.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 100);
    EXPECT_EQ(decodePng(cut, back), "a chunk runs past the end of the file");
    EXPECT_EQ(decodePng({1, 2, 3}, back), "not a PNG file");
    RgbImage empty;
    EXPECT_NE(encodePng(empty, bytes), "");
}

TEST(ScreenChecks, TellBlankFromDrawnAndSameFromDifferent) {
    RgbImage blank = filled(64, 48, 20, 20, 40);
    EXPECT_NE(checkNotBlank(blank), "");
    EXPECT_NE(checkRegionDrawn(blank, {8, 8, 16, 16}), "");

    RgbImage drawn = blank;
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x) {
            // Row times width plus column, times three bytes: the pixel at (10, 10) starts at byte
            // (10 * 64 + 10) * 3 = 1950.
            uint8_t* p = &drawn.pixels[(y * 64 + x) * 3];
            p[0] = 230, p[1] = 230, p[2] = 230;  // a light button
        }
    EXPECT_EQ(checkNotBlank(drawn), "");
    EXPECT_EQ(checkRegionDrawn(drawn, {10, 10, 20, 10}), "") << "a flat region unlike the picture counts";
    EXPECT_EQ(checkRegionDrawn(drawn, {5, 5, 30, 20}), "") << "a region with an edge counts";
    // Spans x 40 to 60 and y 30 to 45, clear of the button at x 10 to 30 and y 10 to 20, so it is
    // plain background although the picture as a whole is not blank. The region after it lies
    // wholly outside the 64 by 48 picture.
    EXPECT_NE(checkRegionDrawn(drawn, {40, 30, 20, 15}), "") << "the empty corner";
    EXPECT_NE(checkRegionDrawn(drawn, {100, 100, 10, 10}), "");
    EXPECT_NE(checkScreensDiffer(blank, blank), "");
    EXPECT_EQ(checkScreensDiffer(blank, filled(64, 48, 200, 60, 60)), "");
    // The colours differ here too, but so do the widths, and pictures of unequal size are reported
    // as a problem, not accepted as different screens.
    EXPECT_NE(checkScreensDiffer(blank, filled(32, 48, 200, 60, 60)), "");
}

}  // namespace
}  // namespace wg
