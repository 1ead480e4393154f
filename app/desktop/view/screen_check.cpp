/*
 * Judges pictures by two measures of a region: its mean colour and how far its pixels stray from
 * that mean. Each check reduces its pictures to such numbers, compares them with the thresholds
 * below and returns a sentence carrying the measured figures when it fails. The region check also
 * needs the picture's background colour, taken from a coarse colour histogram. Nothing is kept
 * between calls.
 */
#include "app/desktop/view/screen_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace wg {

namespace {

constexpr float kBlankSpread = 2.0f;   // a picture this flat shows nothing
constexpr float kDetailSpread = 4.0f;  // a region with this much variation has something drawn
constexpr float kApart = 12.0f;        // or this far from the picture's own mean colour
constexpr float kScreensApart = 3.0f;

std::string describe(const RegionStats& s) {
    std::ostringstream o;
    o << "mean colour (" << std::lround(s.mean.r) << ", " << std::lround(s.mean.g) << ", "
      << std::lround(s.mean.b) << "), spread " << s.spread;
    return o.str();
}

// The picture's background: the mean of its most common colour (in coarse bins), so that a big
// drawn area elsewhere does not move it the way it would move the plain mean.
glm::vec3 backgroundColour(const RgbImage& image) {
    std::vector<int> counts(512, 0);
    std::vector<glm::dvec3> sums(512, glm::dvec3(0.0));
    for (size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        const uint8_t* p = &image.pixels[i];
        // The top three bits of each channel give 8 levels, hence 8 * 8 * 8 = 512 bins: colour
        // (200, 100, 30) has levels 6, 3 and 0 and falls in bin 6 * 64 + 3 * 8 + 0 = 408.
        int bin = (p[0] >> 5) * 64 + (p[1] >> 5) * 8 + (p[2] >> 5);
        ++counts[bin];
        sums[bin] += glm::dvec3(p[0], p[1], p[2]);
    }
    auto best = std::max_element(counts.begin(), counts.end()) - counts.begin();
    // The mean of the bin's real colours is returned, not the bin's centre; with no pixels every
    // count is 0 and the guard avoids dividing by it.
    return counts[best] ? glm::vec3(sums[best] / double(counts[best])) : glm::vec3(0.0f);
}

}  // namespace

RegionStats regionStats(const RgbImage& image, glm::ivec4 rect) {
    // Both corners are clamped, not the size, so a rect at x -10 with width 30 keeps columns 0 to
    // 19. A rect wholly outside leaves no area and returns zeros.
    int x0 = std::clamp(rect.x, 0, image.width), y0 = std::clamp(rect.y, 0, image.height);
    int x1 = std::clamp(rect.x + rect.z, 0, image.width), y1 = std::clamp(rect.y + rect.w, 0, image.height);
    RegionStats s;
    double n = double(x1 - x0) * (y1 - y0);
    if (n <= 0) return s;
    glm::dvec3 sum(0.0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.at(x, y);
            sum += glm::dvec3(p[0], p[1], p[2]);
        }
    s.mean = glm::vec3(sum / n);
    // A second pass is needed because the deviation is taken from the finished mean. Half black
    // and half white gives mean 127.5 and spread 127.5; a single flat colour gives 0.
    double dev = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.at(x, y);
            dev += std::abs(p[0] - s.mean.r) + std::abs(p[1] - s.mean.g) + std::abs(p[2] - s.mean.b);
        }
    s.spread = static_cast<float>(dev / (n * 3));
    return s;
}

float meanDifference(const RgbImage& a, const RgbImage& b) {
    // The pixel counts are compared too, since the loop below indexes b by a's size. Two empty
    // pictures also give -1, which keeps the division away from zero.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return -1;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return static_cast<float>(sum / a.pixels.size());
}

std::string checkNotBlank(const RgbImage& image) {
    RegionStats s = regionStats(image, {0, 0, image.width, image.height});
    if (image.pixels.empty()) return "the picture is empty";
    return s.spread < kBlankSpread ? "the picture is blank: " + describe(s) : "";
}

std::string checkRegionDrawn(const RgbImage& image, glm::ivec4 rect) {
    // Refused before measuring: a region clipped to nothing would have a black mean, which could
    // pass as standing apart from a bright background.
    if (rect.z <= 0 || rect.w <= 0 || rect.x >= image.width || rect.y >= image.height ||
        rect.x + rect.z <= 0 || rect.y + rect.w <= 0)
        return "the region lies outside the picture";
    RegionStats region = regionStats(image, rect);
    glm::vec3 background = backgroundColour(image);
    // Dividing by the root of 3 turns the distance into levels per channel: a grey shift of 12 on
    // all three has length 20.8 and gives 12, just enough for kApart.
    float apart = glm::length(region.mean - background) / std::sqrt(3.0f);
    if (region.spread >= kDetailSpread || apart >= kApart) return "";
    RegionStats back{background, 0};
    return "nothing drawn there: " + describe(region) + " against the background's " + describe(back);
}

std::string checkScreensDiffer(const RgbImage& a, const RgbImage& b) {
    float d = meanDifference(a, b);
    if (d < 0) return "the pictures have different sizes";
    if (d < kScreensApart) return "the two screens look the same (mean difference " + std::to_string(d) + ")";
    return "";
}

}  // namespace wg
