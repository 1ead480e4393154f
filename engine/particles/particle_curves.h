#pragma once
// Keys of a value over a particle's life (0 at birth, 1 at death), read piecewise linearly.
#include <glm/glm.hpp>
#include <vector>

#include "engine/reflect/describe.h"

namespace wg {

struct SizeKey {
    float time = 0;  // share of the particle's life, 0..1
    float size = 1;  // multiplies the particle's start size

    static void describe(Describe<SizeKey>& d) {
        d.field("time", &SizeKey::time);
        d.field("size", &SizeKey::size);
    }
};

struct ColorKey {
    float time = 0;
    glm::vec4 color{1.0f};  // multiplies the system's colour

    static void describe(Describe<ColorKey>& d) {
        d.field("time", &ColorKey::time);
        d.field("color", &ColorKey::color);
    }
};

// The value at t (clamped to 0..1). Keys are taken in the order written; a list that is not in
// rising time is read as if sorted. No keys: 1 (the start value unchanged).
float sampleSize(const std::vector<SizeKey>& keys, float t);
glm::vec4 sampleColor(const std::vector<ColorKey>& keys, float t);

}  // namespace wg
