#pragma once
// Where a terrain's heights come from: a 16-bit greyscale PNG, or a field generated from a
// designer's profile. Both give heights in metres: a PNG's 0..65535 and a profile's 0..1 are
// scaled to 0..heightScale.
#include <cstdint>
#include <string>

#include "engine/terrain/height_field.h"

namespace wg {

enum class TerrainProfile { Flat, Slope, Valley, Hill, Noise };

struct GeneratedFieldDesc {
    TerrainProfile profile = TerrainProfile::Flat;
    int resolution = 65;  // samples a side
    glm::vec2 size{100.0f};
    float heightScale = 10.0f;
    std::uint32_t seed = 1;
    float featureSize = 25.0f;  // metres across the largest bumps of the noise
    int octaves = 4;
};

// Throws std::invalid_argument naming the bad field.
HeightField generateHeightField(const GeneratedFieldDesc& desc);

struct HeightMapRead {
    HeightField field;
    std::string error;  // empty when the field was read
    bool ok() const { return error.empty(); }
};

// Reads the heights of a 16-bit greyscale PNG at `path` (named `label` in errors). A resolution
// above 0 must match the image on both sides.
HeightMapRead readHeightMap(const std::string& path, const std::string& label, glm::vec2 size,
                            float heightScale, int resolution = 0);

// The same from bytes already in memory.
HeightMapRead decodeHeightMap(const unsigned char* bytes, size_t length, const std::string& label,
                              glm::vec2 size, float heightScale, int resolution = 0);

}  // namespace wg
