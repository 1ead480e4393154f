// wg_menu_pictures_check: checks that the menus show the game in pictures of them.
//   wg_menu_pictures_check [--print] OPEN.png LOCKED.png STORE.png FALLBACK.png
// OPEN is the level selection's first page with levels 1 to 4 open, LOCKED the same page on a first
// run (level 1 open, 2 to 4 locked), STORE the ranger store. On both the left part of each level's
// picture (clear of the lock and the star drawn over it) must not be one flat colour, and each
// locked level's picture must be darker than the same picture open. In the store the ranger on show
// (a strip down the middle of the card) must stand apart from the card's empty corner. FALLBACK is
// the test scene of three pictures: the one found must not be one flat colour, the missing one
// must be its plain red rectangle, the broken one its plain blue one. --print writes the figures.
// Prints one line per failed check; exit status 1 on any.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/desktop/view/png_image.h"
#include "app/desktop/view/screen_check.h"

namespace {

using wg::RgbImage;

// A rect of the 1280 x 720 canvas in the picture's pixels (the window keeps the canvas' shape).
glm::ivec4 inPicture(const RgbImage& image, glm::vec4 canvas) {
    float s = float(image.width) / 1280.0f;
    return glm::ivec4(canvas * s);
}

// The share of the region's pixels whose colour lies farther than `apart` (summed over the
// channels) from `colour`.
float shareApart(const RgbImage& image, glm::ivec4 r, glm::vec3 colour, float apart) {
    int far = 0, all = 0;
    for (int y = r.y; y < r.y + r.w && y < image.height; ++y)
        for (int x = r.x; x < r.x + r.z && x < image.width; ++x, ++all) {
            const uint8_t* p = image.at(x, y);
            float d = std::fabs(p[0] - colour.r) + std::fabs(p[1] - colour.g) + std::fabs(p[2] - colour.b);
            if (d > apart) ++far;
        }
    return all ? float(far) / float(all) : 0.0f;
}

float brightness(glm::vec3 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wg;
    int first = 1;
    bool print = argc > 1 && std::string(argv[1]) == "--print";
    if (print) ++first;
    if (argc != first + 4) {
        std::cerr << "usage: wg_menu_pictures_check [--print] OPEN.png LOCKED.png STORE.png FALLBACK.png\n";
        return 2;
    }
    RgbImage shots[4];
    for (int i = 0; i < 4; ++i)
        if (std::string e = readPng(argv[first + i], shots[i]); !e.empty()) {
            std::cout << e << '\n';
            return 1;
        }
    int failures = 0;
    float shown[2][4] = {};  // each slot's brightness, open and on the first run
    for (int page = 0; page < 2; ++page) {
        const RgbImage& image = shots[page];
        for (int slot = 0; slot < 4; ++slot) {
            // The picture of the slot's button: 180 x 101 at (buttonX + 10, 310), on a strip drawn
            // 33.4 lower.
            glm::ivec4 r = inPicture(image, glm::vec4(210 + 230 * slot + 4, 348, 56, 92));
            RegionStats stats = regionStats(image, r);
            shown[page][slot] = brightness(stats.mean);
            if (print)
                std::printf("%s: slot %d picture: spread %.1f, brightness %.0f\n", argv[first + page],
                            slot + 1, stats.spread, brightness(stats.mean));
            if (stats.spread < 4.0f) {
                std::cout << argv[first + page] << ": the level picture of slot " << slot + 1
                          << " is one flat colour (spread " << stats.spread << ")\n";
                ++failures;
            }
        }
    }
    // Level 1 is open on both; 2 to 4 are locked on the first run.
    if (std::fabs(shown[1][0] - shown[0][0]) > 0.1f * shown[0][0]) {
        std::cout << argv[first + 1] << ": level 1's picture (brightness " << shown[1][0]
                  << ") is not drawn as when it was open (" << shown[0][0] << ")\n";
        ++failures;
    }
    for (int slot = 1; slot < 4; ++slot)
        if (shown[1][slot] > 0.6f * shown[0][slot]) {
            std::cout << argv[first + 1] << ": locked level " << slot + 1 << "'s picture (brightness "
                      << shown[1][slot] << ") is not darkened beside it open (" << shown[0][slot] << ")\n";
            ++failures;
        }
    const RgbImage& store = shots[2];
    glm::vec3 card = regionStats(store, inPicture(store, glm::vec4(455, 200, 50, 60))).mean;
    float ranger = shareApart(store, inPicture(store, glm::vec4(630, 230, 20, 160)), card, 30.0f);
    if (print)
        std::printf("%s: the ranger's strip: %.0f%% apart from the card\n", argv[first + 2], ranger * 100);
    if (ranger < 0.5f) {
        std::cout << argv[first + 2] << ": the ranger does not show on the card (only " << int(ranger * 100)
                  << "% of his strip stands apart from the card's colour)\n";
        ++failures;
    }
    const RgbImage& fallback = shots[3];
    const char* fallbackFile = argv[first + 3];
    RegionStats found = regionStats(fallback, inPicture(fallback, glm::vec4(120, 120, 216, 104)));
    if (print) std::printf("%s: the picture found: spread %.1f\n", fallbackFile, found.spread);
    if (found.spread < 4.0f) {
        std::cout << fallbackFile << ": the picture that is there is one flat colour\n";
        ++failures;
    }
    const struct {
        const char* name;
        float x;
        glm::vec3 colour;
    } plain[] = {{"missing", 500, {230, 26, 26}}, {"broken", 900, {26, 51, 230}}};
    for (const auto& p : plain) {
        RegionStats stats = regionStats(fallback, inPicture(fallback, glm::vec4(p.x + 20, 120, 216, 104)));
        float off = glm::length(stats.mean - p.colour);
        if (print)
            std::printf("%s: the %s picture: spread %.1f, %.0f from its colour\n", fallbackFile, p.name,
                        stats.spread, off);
        if (stats.spread > 2.0f || off > 20.0f) {
            std::cout << fallbackFile << ": the " << p.name
                      << " picture is not drawn as the plain rectangle of its colour\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
