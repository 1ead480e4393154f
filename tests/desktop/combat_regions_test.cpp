// The combat marks beside a screenshot: their lines read back or are refused with the file and
// line, and a mark shows only where its colour is in its rect.
#include "app/desktop/view/combat_regions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wg {
namespace {

// Checks the reading of combat mark files and the search for a mark's colour in a picture. The
// first test writes small text files to the temporary directory and reads them with
// readCombatMarks, which returns an empty string on success and a message otherwise. The second
// paints a patch on a grey image and asks whether marks show there.
std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned. Truncating lets the bad cases reuse one file name.
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}

TEST(CombatRegions, ReadsMarksAndNamesABadLine) {
    std::vector<CombatMark> marks;
    // The blank line in the middle must be skipped without yielding a mark.
    std::string good =
        writeFile("wg_marks_good.combat", "tracer 255 92 40 10 20 30 40\n\ncrosshair 1 2 3 4 5 6 7\n");
    ASSERT_EQ(readCombatMarks(good, marks), "");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].name, "tracer");
    EXPECT_EQ(marks[0].colour, glm::ivec3(255, 92, 40));
    EXPECT_EQ(marks[0].rect, glm::ivec4(10, 20, 30, 40));

    for (const char* bad : {"tracer 1 2 3 4 5 6\n", "tracer 1 2 3 4 5 6 7 8\n", "tracer red 2 3 4 5 6 7\n"}) {
        marks.clear();
        std::string path = writeFile("wg_marks_bad.combat", std::string("impact 1 2 3 4 5 6 7\n") + bad);
        std::string e = readCombatMarks(path, marks);
        EXPECT_NE(e.find("wg_marks_bad.combat:2: expected NAME R G B x y w h"), std::string::npos) << e;
    }
    EXPECT_NE(readCombatMarks("no-such-dir/none.combat", marks).find("cannot read"), std::string::npos);
}

TEST(CombatRegions, AMarkShowsOnlyWhereItsColourIs) {
    RgbImage image;
    image.width = 20;
    image.height = 10;
    image.pixels.assign(20 * 10 * 3, 90);  // grey
    for (int y = 2; y < 5; ++y)
        for (int x = 12; x < 16; ++x) {
            uint8_t* p = &image.pixels[(y * 20 + x) * 3];
            p[0] = 250, p[1] = 100, p[2] = 45;  // a tracer's orange, a little off
        }
    const glm::ivec3 orange(255, 92, 40);
    struct Case {
        const char* what;
        glm::ivec4 rect;
        glm::ivec3 colour;
        bool shows;
    } cases[] = {
        {"on the mark", {10, 0, 10, 10}, orange, true},
        {"beside it", {0, 0, 10, 10}, orange, false},
        {"in another colour", {10, 0, 10, 10}, {255, 255, 255}, false},
        {"partly outside the picture", {14, -5, 30, 30}, orange, true},  // 2 x 3 pixels left, at least 6
        {"wholly outside", {40, 40, 5, 5}, orange, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markShows(image, CombatMark{"m", c.colour, c.rect}), c.shows) << c.what;
    // The patch is 4 by 3 pixels. Grey's green of 90 is only 2 from the orange's 92, so red and
    // blue have to rule the background out.
    EXPECT_EQ(pixelsOfColour(image, {0, 0, 20, 10}, orange, 40), 12);
}

}  // namespace
}  // namespace wg
