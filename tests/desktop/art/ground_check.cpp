// wg_ground_check: checks that pictures of the levels show the ranger's figure on drawn ground, not
// blocking-out.
//   wg_ground_check [--print] SHOT.png...
// In each picture two regions of the near ground, left and right of the ranger (below the horizon,
// above the touch buttons), must each be neither one flat colour nor a checkerboard: a region whose
// pixels almost all sit on two colours far apart is the old two-tone test pattern. The middle of the
// picture, where the chase camera holds the ranger, must show his figure: pixels of his orange
// armband and hat band and of his olive trousers (the old blue capsule has neither, nor has the
// ground). --print writes each region's figures. Prints one line per failed check; exit status 1
// on any.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/desktop/view/png_image.h"
#include "app/desktop/view/screen_check.h"

namespace {

using Colour = std::array<float, 3>;

float distance(const Colour& a, const Colour& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

struct TwoTone {
    float share = 0;       // of the pixels lying close to one of the two colours
    float minority = 0;    // the smaller colour's share of the pixels
    float separation = 0;  // between the two colours, summed over the channels (0..765)
};

// Two colours that best split the region (a few rounds of two-means), and how well they hold it.
TwoTone twoTone(const wg::RgbImage& image, glm::ivec4 r) {
    auto pixel = [&](int x, int y) {
        const uint8_t* p = image.at(x, y);
        return Colour{float(p[0]), float(p[1]), float(p[2])};
    };
    Colour a = pixel(r.x, r.y), b = a;
    float farthest = -1;
    for (int y = r.y; y < r.y + r.w; y += 2)
        for (int x = r.x; x < r.x + r.z; x += 2)
            if (float d = distance(a, pixel(x, y)); d > farthest) farthest = d, b = pixel(x, y);
    TwoTone t;
    for (int round = 0; round < 8; ++round) {
        Colour sa{}, sb{};
        int na = 0, nb = 0, near = 0;
        for (int y = r.y; y < r.y + r.w; ++y)
            for (int x = r.x; x < r.x + r.z; ++x) {
                Colour c = pixel(x, y);
                float da = distance(c, a), db = distance(c, b);
                Colour& s = da <= db ? sa : sb;
                (da <= db ? na : nb)++;
                for (int k = 0; k < 3; ++k) s[k] += c[k];
                if (std::min(da, db) < 12) ++near;
            }
        for (int k = 0; k < 3; ++k) {
            if (na) a[k] = sa[k] / na;
            if (nb) b[k] = sb[k] / nb;
        }
        float total = float(na + nb);
        t = {near / total, std::min(na, nb) / total, distance(a, b)};
    }
    return t;
}

// Pixels of the ranger's colours in a region: his accent orange, and his olive (green about as
// strong as red, well above blue, unlike the grass, whose green stands far above its red).
struct FigureColours {
    int orange = 0;
    int olive = 0;
};

FigureColours figureColours(const wg::RgbImage& image, glm::ivec4 r) {
    FigureColours c;
    for (int y = r.y; y < r.y + r.w; ++y)
        for (int x = r.x; x < r.x + r.z; ++x) {
            const uint8_t* p = image.at(x, y);
            const int red = p[0], green = p[1], blue = p[2];
            if (red >= 190 && green >= 90 && green <= 180 && blue <= 100 && red - green >= 55) ++c.orange;
            if (std::abs(green - red) <= 20 && green - blue >= 22 && green >= 50 && green <= 150) ++c.olive;
        }
    return c;
}

constexpr int kFigureOrange = 12;  // the armband and hat band at the chase camera's distance
constexpr int kFigureOlive = 100;  // the trousers

}  // namespace

int main(int argc, char** argv) {
    using namespace wg;
    int first = 1;
    bool print = argc > 1 && std::string(argv[1]) == "--print";
    if (print) ++first;
    if (argc <= first) {
        std::cerr << "usage: wg_ground_check [--print] SHOT.png...\n";
        return 2;
    }
    int failures = 0;
    for (int i = first; i < argc; ++i) {
        std::string file = argv[i];
        RgbImage image;
        if (std::string e = readPng(file, image); !e.empty()) {
            std::cout << e << '\n';
            ++failures;
            continue;
        }
        // Fractions of the picture, so any window size works: the near ground either side of
        // the ranger, clear of the HUD's bars, the objective line and the touch buttons.
        const float W = float(image.width), H = float(image.height);
        const std::array<std::pair<const char*, glm::vec4>, 2> regions{
            {{"left ground", {0.20f, 0.60f, 0.18f, 0.18f}}, {"right ground", {0.62f, 0.60f, 0.18f, 0.18f}}}};
        for (const auto& [name, f] : regions) {
            glm::ivec4 r(int(f.x * W), int(f.y * H), int(f.z * W), int(f.w * H));
            RegionStats stats = regionStats(image, r);
            TwoTone tone = twoTone(image, r);
            if (print)
                std::printf("%s: %s: spread %.1f, two-tone share %.2f, minority %.2f, separation %.0f\n",
                            file.c_str(), name, stats.spread, tone.share, tone.minority, tone.separation);
            if (stats.spread < 3.0f) {
                std::cout << file << ": " << name << " is one flat colour (spread " << stats.spread << ")\n";
                ++failures;
            } else if (tone.share > 0.9f && tone.minority > 0.2f && tone.separation > 40.0f) {
                std::cout << file << ": " << name << " is a checkerboard (" << int(tone.share * 100)
                          << "% of it on two colours " << int(tone.separation) << " apart)\n";
                ++failures;
            }
        }
        glm::ivec4 middle(int(0.40f * W), int(0.42f * H), int(0.20f * W), int(0.53f * H));
        FigureColours figure = figureColours(image, middle);
        if (print)
            std::printf("%s: ranger: %d orange pixels, %d olive pixels\n", file.c_str(), figure.orange, figure.olive);
        if (figure.orange < kFigureOrange || figure.olive < kFigureOlive) {
            std::cout << file << ": the ranger's figure is not in the middle (" << figure.orange
                      << " pixels of his orange, " << figure.olive << " of his olive; at least "
                      << kFigureOrange << " and " << kFigureOlive << " expected)\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
