/*
 * Computes the particle picture pixel by pixel from formulas, with no image loaded. Each pixel is
 * assigned to a frame and given a position within it, from which frameTexel works out a shade and
 * an alpha. The first four frames are shaped by distances alone, while the smoke frames add
 * layered noise with a fixed seed. Nothing is kept between calls.
 */
#include "tools/art/particles_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wg {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges may be given in falling order, which turns the ramp round: smooth(0.62, 0.5, d) is 1
// up to 0.5, a half at 0.56 and 0 from 0.62. They must differ, or the division is by zero.
float smooth(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Value noise on an integer lattice: the same picture on every machine.
float lattice(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine here.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float noise(float x, float y, int seed) {
    // Floor rather than a plain cast, which would round towards zero: -0.3 belongs to cell -1 with
    // a fraction of 0.7.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float clouds(float x, float y, int seed) {
    // The weights add up to 1, which keeps the sum within 0..1.
    return 0.55f * noise(x, y, seed) + 0.3f * noise(2 * x, 2 * y, seed + 1) + 0.15f * noise(4 * x, 4 * y, seed + 2);
}

struct Texel {
    float shade, alpha;
};

// x, y in -1..1 across the frame, y up.
Texel frameTexel(int frame, float x, float y) {
    float d = std::sqrt(x * x + y * y);
    switch (frame) {
        case 0: {  // soft glow
            float a = clamp01(1 - d);
            return {1, a * a};
        }
        case 1: {  // water drop: a round body, darker at the rim, a highlight up and left
            float body = smooth(0.62f, 0.5f, d);
            float rim = smooth(0.2f, 0.6f, d);
            float hx = x + 0.2f, hy = y - 0.22f;
            float highlight = smooth(0.2f, 0.0f, std::sqrt(hx * hx + hy * hy));
            return {clamp01(0.78f - 0.18f * rim + 0.4f * highlight), body * (0.75f + 0.25f * rim)};
        }
        case 2: {  // sparkle: a bright core and four thin rays
            float core = std::exp(-d * d * 18);
            // Reaches 0 at distance 1, so the rays die out before the frame's border instead of
            // being cut off there.
            float fade = clamp01(1 - d);
            float rays = (std::exp(-std::abs(x) * 26) + std::exp(-std::abs(y) * 26)) * fade * fade;
            return {1, clamp01(core + rays)};
        }
        case 3: {  // ring
            float r = (d - 0.68f) / 0.1f;
            return {1, std::exp(-r * r)};
        }
        default: {  // smoke, thinner and wider frame by frame
            // Runs 0 to 3 for frames 4 to 7. The spread grows from 0.75 to 0.99, still inside the
            // frame, while the alpha factor falls from 1 to 0.55.
            int step = frame - 4;
            float spread = 0.75f + 0.08f * step;
            float edge = clamp01(1 - d / spread);
            float puff = clouds(3 * x + 1.7f * step, 3 * y - 0.9f * step, 11);
            float a = clamp01(edge * edge * (0.6f + 1.6f * puff)) * (1 - 0.15f * step);
            return {0.75f + 0.25f * puff, a};
        }
    }
}

}  // namespace

ParticleAtlas buildParticleAtlas() {
    ParticleAtlas atlas;
    atlas.rgba.resize(static_cast<size_t>(ParticleAtlas::kWidth) * ParticleAtlas::kHeight * 4);
    const int cell = ParticleAtlas::kCell;
    for (int py = 0; py < ParticleAtlas::kHeight; ++py)
        for (int px = 0; px < ParticleAtlas::kWidth; ++px) {
            // Pixel (70, 65), for example, is in row 1, column 1, hence frame 5.
            int frame = (py / cell) * ParticleAtlas::kColumns + px / cell;
            // Pixel centres, so that every frame is symmetric about its middle.
            float x = ((px % cell) + 0.5f) / cell * 2 - 1;
            // Flipped, because pixel rows run downwards and y runs up.
            float y = 1 - ((py % cell) + 0.5f) / cell * 2;
            Texel t = frameTexel(frame, x, y);
            uint8_t* out = &atlas.rgba[(static_cast<size_t>(py) * ParticleAtlas::kWidth + px) * 4];
            uint8_t shade = static_cast<uint8_t>(std::lround(clamp01(t.shade) * 255));
            // The shade is stored without being multiplied by alpha.
            out[0] = out[1] = out[2] = shade;
            out[3] = static_cast<uint8_t>(std::lround(clamp01(t.alpha) * 255));
        }
    return atlas;
}

}  // namespace wg
