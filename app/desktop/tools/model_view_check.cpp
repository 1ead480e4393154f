// wg_model_view_check: checks the model window test's screenshots (tests/desktop/window/
// model_view.input over the ModelView scene): the test figure's shirt, trousers and cap in their
// colours where its pose puts them, the crate's planks textured rather than one flat colour, the
// broken model's stand-in primitive, and the walk seen moving the legs between the pictures while
// the crate stands still.
//   wg_model_view_check SHOT.png SHOT.png...
// The rectangles follow the scene's fixed camera at 1280 x 720. Prints one line per failed check
// (and each region's colour); exit status 1 on any failure.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/view/png_image.h"
#include "app/desktop/view/screen_check.h"

namespace {

using wg::RgbImage;

enum class Hue { Khaki, Olive, Orange, Magenta };

const char* hueName(Hue h) {
    switch (h) {
        case Hue::Khaki: return "khaki";
        case Hue::Olive: return "olive";
        case Hue::Orange: return "orange";
        case Hue::Magenta: return "magenta";
    }
    return "?";
}

// Told by the channels' order and gaps, so that light and shade do not change the verdict.
bool isHue(const uint8_t* p, Hue h) {
    int r = p[0], g = p[1], b = p[2];
    switch (h) {
        case Hue::Khaki: return r > g && g > b && r - b > 30 && r > 80 && g * 10 > r * 7;
        case Hue::Olive: return g >= r && r > b && g - b > 8 && g < 150;
        case Hue::Orange: return r > 150 && r > g + 60 && g > b + 30;
        case Hue::Magenta: return r > 120 && b > 100 && g < r / 2 && g < b / 2;
    }
    return false;
}

struct Region {
    const char* what;
    glm::ivec4 rect;  // x, y, width, height
};

float share(const RgbImage& image, glm::ivec4 r, Hue hue) {
    int hits = 0, all = 0;
    for (int y = r.y; y < r.y + r.w && y < image.height; ++y)
        for (int x = r.x; x < r.x + r.z && x < image.width; ++x, ++all)
            if (isHue(image.at(x, y), hue)) ++hits;
    return all ? float(hits) / float(all) : 0.0f;
}

float regionDifference(const RgbImage& a, const RgbImage& b, glm::ivec4 r) {
    double sum = 0;
    int n = 0;
    for (int y = r.y; y < r.y + r.w; ++y)
        for (int x = r.x; x < r.x + r.z; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
    return n ? float(sum / (3.0 * n)) : 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wg;
    if (argc < 2) {
        std::cerr << "usage: wg_model_view_check SHOT.png...\n";
        return 2;
    }
    int failures = 0;
    auto failed = [&](const std::string& line) {
        std::cout << line << '\n';
        ++failures;
    };
    struct Coloured {
        Region region;
        Hue hue;
        float least;  // the share of the region's pixels that must be of the hue
    };
    const Coloured coloured[] = {
        {{"the figure's shirt", {745, 205, 50, 60}}, Hue::Khaki, 0.7f},
        {{"the figure's cap", {752, 137, 40, 6}}, Hue::Orange, 0.6f},
        {{"the figure's hips", {740, 295, 60, 30}}, Hue::Olive, 0.6f},
        {{"the broken model's stand-in sphere", {975, 425, 30, 22}}, Hue::Magenta, 0.7f},
    };
    const Region planks[] = {{"the crate's left planks", {335, 395, 80, 130}},
                             {"the crate's right planks", {465, 395, 75, 120}}};
    const glm::ivec4 legs{715, 345, 110, 180}, crate{300, 350, 270, 240};
    std::vector<RgbImage> shots;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        RgbImage image;
        if (std::string e = readPng(file, image); !e.empty()) {
            failed(e);
            continue;
        }
        if (image.width != 1280 || image.height != 720) {
            failed(file + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   ", the checks need 1280x720");
            continue;
        }
        for (const Coloured& c : coloured) {
            float s = share(image, c.region.rect, c.hue);
            RegionStats st = regionStats(image, c.region.rect);
            std::cout << file << ": " << c.region.what << ": " << int(s * 100) << "% " << hueName(c.hue)
                      << " (mean " << int(st.mean.r) << "," << int(st.mean.g) << "," << int(st.mean.b) << ")\n";
            if (s < c.least)
                failed(file + ": " + c.region.what + " is not " + hueName(c.hue) + " (" + std::to_string(int(s * 100)) +
                       "% of its pixels, at least " + std::to_string(int(c.least * 100)) + "% expected)");
        }
        for (const Region& p : planks) {
            RegionStats st = regionStats(image, p.rect);
            std::cout << file << ": " << p.what << ": spread " << st.spread << " (mean " << int(st.mean.r) << ","
                      << int(st.mean.g) << "," << int(st.mean.b) << ")\n";
            if (st.spread < 6.0f) failed(file + ": " + p.what + " are one flat colour: the texture is not drawn");
            if (!(st.mean.r > st.mean.b + 20)) failed(file + ": " + p.what + " are not wood-coloured");
        }
        shots.push_back(std::move(image));
    }
    // The walk swings the legs: some two pictures differ there, while the crate stays as it was.
    if (shots.size() >= 2) {
        float most = 0, crateMost = 0;
        for (size_t a = 0; a < shots.size(); ++a)
            for (size_t b = a + 1; b < shots.size(); ++b) {
                most = std::max(most, regionDifference(shots[a], shots[b], legs));
                crateMost = std::max(crateMost, regionDifference(shots[a], shots[b], crate));
            }
        std::cout << "legs differ by up to " << most << ", the crate by up to " << crateMost << '\n';
        if (most < 3.0f) failed("the figure's legs stand still between the pictures: the walk does not play");
        if (crateMost > 2.0f) failed("the crate changes between the pictures");
    }
    return failures ? 1 : 0;
}
