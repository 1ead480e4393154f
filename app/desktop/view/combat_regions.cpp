/*
 * Reads the list of marks written beside a screenshot and counts the pixels that match a mark's
 * colour inside its rect. A mark shows when that count reaches a minimum.
 */
#include "app/desktop/view/combat_regions.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wg {

std::string readCombatMarks(const std::string& file, std::vector<CombatMark>& marks) {
    std::ifstream in(file);
    if (!in) return file + ": cannot read the file";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        std::istringstream words(line);
        CombatMark m;
        std::string rest;
        // Reading one more word must fail, so a ninth word on the line is an error just as a
        // missing number is.
        if (!(words >> m.name >> m.colour.r >> m.colour.g >> m.colour.b >> m.rect.x >> m.rect.y >> m.rect.z >>
              m.rect.w) ||
            (words >> rest))
            return file + ":" + std::to_string(number) + ": expected NAME R G B x y w h, found \"" + line +
                   "\"";
        // Marks are appended, so those read before a bad line stay in the caller's vector.
        marks.push_back(m);
    }
    return "";
}

int pixelsOfColour(const RgbImage& image, glm::ivec4 rect, glm::ivec3 colour, int tolerance) {
    // A rect wholly off the image gives an empty range and a count of 0, with no pixel read.
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.z, image.width), y1 = std::min(rect.y + rect.w, image.height);
    int found = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.at(x, y);
            if (std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                std::abs(p[2] - colour.b) <= tolerance)
                ++found;
        }
    return found;
}

bool markShows(const RgbImage& image, const CombatMark& mark, int least, int tolerance) {
    return pixelsOfColour(image, mark.rect, mark.colour, tolerance) >= least;
}

}  // namespace wg
