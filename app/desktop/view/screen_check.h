#pragma once
// Checks on screenshots that hold however the scenes grow: a picture is not blank, a widget's
// region shows something, two screens differ. Regions are compared by their statistics, never
// pixel for pixel.
#include <glm/glm.hpp>
#include <string>

#include "app/desktop/view/png_image.h"

namespace wg {

struct RegionStats {
    glm::vec3 mean{0.0f};  // 0..255 per channel
    float spread = 0;      // mean absolute deviation from the mean, over the channels
};

// rect in pixels (x, y, width, height), clipped to the image.
RegionStats regionStats(const RgbImage& image, glm::ivec4 rect);
// Mean absolute difference per channel of two images of the same size (-1 when sizes differ).
float meanDifference(const RgbImage& a, const RgbImage& b);

// Each returns an empty text when the check holds, else why not.
std::string checkNotBlank(const RgbImage& image);
// A widget's region shows something: it has detail of its own, or it stands apart from the
// picture's background (its most common colour).
std::string checkRegionDrawn(const RgbImage& image, glm::ivec4 rect);
std::string checkScreensDiffer(const RgbImage& a, const RgbImage& b);

}  // namespace wg
