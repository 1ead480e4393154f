#pragma once
// The combat marks a screenshot holds: the window draws them and writes, beside each picture
// (SHOT.png.combat), one line per mark it drew, "NAME R G B x y w h" (its colour and its rect in
// pixels). The check then looks in each rect for pixels of that colour, so a mark that is listed
// but hidden, drawn elsewhere or in another colour is found out.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/desktop/view/png_image.h"

namespace wg {

struct CombatMark {
    std::string name;
    glm::ivec3 colour{0};
    glm::ivec4 rect{0};
};

// Reads the lines of a .combat file; a bad line is an error naming the file and line.
std::string readCombatMarks(const std::string& file, std::vector<CombatMark>& marks);
// Pixels in the rect (clipped to the image) within `tolerance` of the colour on every channel.
int pixelsOfColour(const RgbImage& image, glm::ivec4 rect, glm::ivec3 colour, int tolerance);
// The mark shows: at least `least` pixels of its colour in its rect.
bool markShows(const RgbImage& image, const CombatMark& mark, int least = 6, int tolerance = 40);

}  // namespace wg
