/*
 * Turns a designer's profile or a PNG into a HeightField. Both routes fill a vector row by row,
 * multiply by heightScale and hand it to HeightField's constructor, which makes the last checks on
 * size and heights. The generated route reports a bad value by throwing; the PNG route returns its
 * error as text and turns the constructor's exception into the same form. readHeightMap only loads
 * the bytes, so files and memory buffers go through the same decoding.
 */
#include "engine/terrain/height_source.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace wg {
namespace {

// Mixes seed and lattice point with unsigned arithmetic, which wraps by definition, so negative
// coordinates work and equal inputs give equal bits on every machine. Changing a constant or shift
// reshapes every noise terrain.
std::uint32_t hash(std::uint32_t seed, int x, int z) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits because a float holds every such integer exactly; the result runs from 0 to 1 with
// both ends possible.
float lattice(std::uint32_t seed, int x, int z) {
    return static_cast<float>(hash(seed, x, z) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at t = 0 and t = 1, so neighbouring noise cells join without a crease; t =
// 0.25 gives 0.15625.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Value noise in 0..1, smooth between lattice points one unit apart.
float valueNoise(std::uint32_t seed, float x, float z) {
    // floor rather than a plain cast, which rounds towards zero: x = -0.25 must fall in cell -1 at
    // fraction 0.75, not in cell 0 at a negative fraction.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float a = lattice(seed, ix, iz), b = lattice(seed, ix + 1, iz);
    const float c = lattice(seed, ix, iz + 1), d = lattice(seed, ix + 1, iz + 1);
    // Blends along x on the near and far rows, then between the two along z.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// u, v: the sample's place across the field, each -0.5..0.5.
float profileAt(const GeneratedFieldDesc& d, float u, float v) {
    switch (d.profile) {
        case TerrainProfile::Flat:
            return 0.0f;
        case TerrainProfile::Slope:
            return v + 0.5f;  // rises along +z
        case TerrainProfile::Valley: {
            const float across = 2.0f * std::abs(u);  // 0 on the valley floor, 1 on the rims
            return across * across;
        }
        // A half cosine from 1 at the centre to 0 at r = 1. The corners lie at about r = 1.41,
        // where the cosine would rise again, so r is capped. At u = 0.25, v = 0 the result is 0.5.
        case TerrainProfile::Hill: {
            const float r = std::min(1.0f, 2.0f * std::sqrt(u * u + v * v));
            return 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * r));
        }
        case TerrainProfile::Noise: {
            // Working in metres divided by featureSize keeps the bumps the same width when the
            // field's size changes.
            const float x = u * d.size.x / d.featureSize, z = v * d.size.y / d.featureSize;
            float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;
            for (int o = 0; o < d.octaves; ++o) {
                // Each octave takes its own seed, so its lattice values differ from those of the
                // coarser ones, and has half the amplitude at twice the frequency.
                sum += amplitude *
                       valueNoise(d.seed + static_cast<std::uint32_t>(o), x * frequency, z * frequency);
                total += amplitude;
                amplitude *= 0.5f;
                frequency *= 2.0f;
            }
            // Dividing by the summed amplitudes (1.875 for 4 octaves) brings the result back to
            // 0..1.
            return sum / total;
        }
    }
    return 0.0f;
}

// stb_image may have no reason to give, and a std::string must not be built from a null pointer.
std::string failureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown reason";
}

// stb_image also decodes other formats, so the signature is tested here first. The length test
// comes before memcmp, which would otherwise read past a short buffer.
bool isPng(const unsigned char* bytes, size_t length) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return length >= 8 && std::memcmp(bytes, kSignature, 8) == 0;
}

}  // namespace

HeightField generateHeightField(const GeneratedFieldDesc& d) {
    // The lower bound keeps n - 1 above zero for the divisions below; the upper one limits the
    // field to about 16.8 million samples.
    if (d.resolution < 2 || d.resolution > 4097)
        throw std::invalid_argument("field 'resolution' must lie between 2 and 4097 (got " +
                                    std::to_string(d.resolution) + ")");
    if (!std::isfinite(d.heightScale))
        throw std::invalid_argument("field 'heightScale' must be a finite number");
    // Only the noise profile reads featureSize and octaves, so the other profiles accept any
    // values in them.
    if (d.profile == TerrainProfile::Noise) {
        // Written as a negated comparison so that NaN is refused too.
        if (!(d.featureSize > 0.0f) || !std::isfinite(d.featureSize))
            throw std::invalid_argument("field 'featureSize' must be positive (got " +
                                        std::to_string(d.featureSize) + ")");
        // With no octaves the noise would divide zero by zero.
        if (d.octaves < 1 || d.octaves > 12)
            throw std::invalid_argument("field 'octaves' must lie between 1 and 12 (got " +
                                        std::to_string(d.octaves) + ")");
    }
    const int n = d.resolution;
    std::vector<float> heights(static_cast<size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Dividing by n - 1 puts the first and last samples exactly on the edges: for n = 65,
            // column 0 gives -0.5, column 32 gives 0 and column 64 gives 0.5.
            const float u = static_cast<float>(c) / (n - 1) - 0.5f,
                        v = static_cast<float>(r) / (n - 1) - 0.5f;
            heights[static_cast<size_t>(r) * n + c] = profileAt(d, u, v) * d.heightScale;
        }
    return HeightField(n, n, d.size, std::move(heights));
}

// Works from cheap checks to dear ones: signature, header, format and dimensions are all settled
// before any pixel is decoded. Each failure returns an empty field and a message that begins with
// the label.
HeightMapRead decodeHeightMap(const unsigned char* bytes, size_t length, const std::string& label,
                              glm::vec2 size, float heightScale, int resolution) {
    const std::string where = label + ": field 'heightMap': ";
    if (!isPng(bytes, length)) return {{}, where + "not a PNG image"};
    // stb_image takes an int length, so a larger size is capped rather than allowed to wrap.
    const int len = static_cast<int>(std::min<size_t>(length, static_cast<size_t>(INT32_MAX)));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, len, &width, &height, &channels))
        return {{}, where + "the PNG image cannot be read (" + failureReason() + ")"};
    // The 16-bit loader would quietly convert 8-bit or colour images, so they are refused here. At
    // a heightScale of 10, 8 bits would give steps of about 4 cm, 16 bits about 0.15 mm.
    if (channels != 1 || !stbi_is_16_bit_from_memory(bytes, len))
        return {{},
                where + "must be a 16-bit greyscale PNG (this one has " + std::to_string(channels) +
                    " channel(s) of " + (stbi_is_16_bit_from_memory(bytes, len) ? "16" : "8") + " bits)"};
    if (width < 2 || height < 2)
        return {{},
                where + "must be at least 2 x 2 pixels (got " + std::to_string(width) + " x " +
                    std::to_string(height) + ")"};
    // A resolution of 0 or less accepts the image's own dimensions, which need not be square.
    if (resolution > 0 && (width != resolution || height != resolution))
        return {{},
                where + "is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, but field 'resolution' asks for " + std::to_string(resolution) + " x " +
                    std::to_string(resolution)};
    int w = 0, h = 0, got = 0;
    // The deleter frees stb_image's buffer on every way out, including an exception while the
    // heights are allocated.
    std::unique_ptr<stbi_us, void (*)(void*)> pixels(stbi_load_16_from_memory(bytes, len, &w, &h, &got, 1),
                                                     stbi_image_free);
    if (!pixels) return {{}, where + "the PNG image cannot be decoded (" + failureReason() + ")"};
    std::vector<float> heights(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = pixels.get()[i] / 65535.0f * heightScale;
    try {
        // A size that is not positive or a height that is not finite is caught by the constructor,
        // not by the checks above.
        return {HeightField(w, h, size, std::move(heights)), {}};
    } catch (const std::invalid_argument& e) {
        return {{}, label + ": " + e.what()};
    }
}

HeightMapRead readHeightMap(const std::string& path, const std::string& label, glm::vec2 size,
                            float heightScale, int resolution) {
    // Binary mode, since newline translation would corrupt the PNG on some platforms.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, label + ": field 'heightMap': the file cannot be opened"};
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // gives length 0 and fails the signature test.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    return decodeHeightMap(bytes.data(), bytes.size(), label, size, heightScale, resolution);
}

}  // namespace wg
