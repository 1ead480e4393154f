// The height field: sampling against values worked out by hand, the height maps it reads and
// refuses, and the generated profiles.
#include "engine/terrain/height_field.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/terrain/height_source.h"
#include "tests/terrain/png_fixture.h"

namespace wg {
namespace {

using terrain_test::png;

// 3 x 3 samples, 2 m apart, spanning -2..2 on both axes. Rows run along z, columns along x.
HeightField handField() {
    // Column c and row r lie at x = -2 + 2c, z = -2 + 2r, and the heights are given row by row.
    // The 4 is thus column 0 of row 2, at x -2, z 2.
    return HeightField(3, 3, {4.0f, 4.0f},
                       {0, 1, 2,  //
                        1, 3, 2,  //
                        4, 0, 0});
}

TEST(HeightFieldTest, SamplesMatchHandComputedHeights) {
    const HeightField field = handField();
    struct Case {
        const char* what;
        float x, z, height;
    };
    // The points inside a cell are picked so that the split into triangles matters. At (-1, -1),
    // the middle of cell (0, 0), the diagonal from (1, 0) to (0, 1) gives 1; the other diagonal
    // would give 1.5 and bilinear blending 1.25. In the upper triangle, (-0.5, -0.5) is three
    // quarters into the cell on both axes, so the height is 3 - 0.5 - 0.5 = 2.
    const Case cases[] = {
        {"on a sample", 0.0f, 0.0f, 3.0f},
        {"on a corner sample", 2.0f, -2.0f, 2.0f},
        // Cell (0, 0): h00 0, h10 1, h01 1, h11 3, split from (1, 0) to (0, 1).
        {"lower triangle", -1.5f, -1.5f, 0.0f + 0.25f * 1 + 0.25f * 1},
        {"upper triangle", -0.5f, -0.5f, 3.0f + 0.25f * (1 - 3) + 0.25f * (1 - 3)},
        {"on the diagonal", -1.0f, -1.0f, 1.0f},
        {"along an edge", -2.0f, 1.0f, 2.5f},
        // Cell (1, 1): h00 3, h10 2, h01 0, h11 0.
        {"lower triangle of the far cell", 0.5f, 1.0f, 3.0f + 0.25f * (2 - 3) + 0.5f * (0 - 3)},
        {"beyond the edge takes the edge", -10.0f, -10.0f, 0.0f},
        {"beyond a far corner", 10.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(field.heightAt(c.x, c.z), c.height, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(field.minHeight(), 0.0f);
    EXPECT_FLOAT_EQ(field.maxHeight(), 4.0f);
}

TEST(HeightFieldTest, NormalsAreThoseOfTheTriangleUnderThePoint) {
    const HeightField field = handField();
    // Lower triangle of cell (0, 0) rises 1 m over 2 m along both x and z.
    const glm::vec3 lower = field.normalAt(-1.5f, -1.5f);
    // A slope of 1 / 2 = 0.5 on each axis gives the normal (-0.5, 1, -0.5) before scaling.
    // Comparing by distance also catches a result that is not of unit length.
    EXPECT_NEAR(glm::distance(lower, glm::normalize(glm::vec3(-0.5f, 1.0f, -0.5f))), 0.0f, 1e-5f);
    // Upper triangle: from (0, 1) at 1 to (1, 1) at 3 along x; from (1, 0) at 1 to (1, 1) at 3 along z.
    const glm::vec3 upper = field.normalAt(-0.5f, -0.5f);
    // Here the rise is 2 m over 2 m, a slope of 1 on each axis.
    EXPECT_NEAR(glm::distance(upper, glm::normalize(glm::vec3(-1.0f, 1.0f, -1.0f))), 0.0f, 1e-5f);
}

TEST(HeightFieldTest, TrianglesFaceUpAndMatchTheSampling) {
    const HeightField field = handField();
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    field.triangles(vertices, indices);
    // 3 x 3 samples give 9 shared vertices, and 2 x 2 cells of two triangles each give 8
    // triangles.
    ASSERT_EQ(vertices.size(), 9u);
    ASSERT_EQ(indices.size(), 8u * 3u);
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // The cross product points up only if the corners run counter-clockwise seen from above,
        // so this fixes the winding order.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
        // The centre matches only if the mesh is split along the same diagonal as heightAt. In the
        // lower triangle of cell (0, 0) the corners 0, 1 and 1 average 2/3, which is also the
        // sampled height there.
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_NEAR(field.heightAt(centre.x, centre.z), centre.y, 1e-5f) << "triangle " << i / 3;
    }
}

TEST(HeightFieldTest, RefusesFieldsThatCannotBeAGrid) {
    // Each line breaks one rule: a single column encloses no cell, a width of 0 leaves no spacing,
    // three heights do not fill four samples, and a height must be a number.
    EXPECT_THROW(HeightField(1, 3, {4, 4}, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, {0, 4}, {0, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, {4, 4}, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, {4, 4}, {0, 0, 0, std::numeric_limits<float>::quiet_NaN()}),
                 std::invalid_argument);
}

TEST(HeightMapTest, ReadsSixteenBitGreyAsHeights) {
    // Values come row by row, so 65535 is column 1 of row 0. Full white maps to the height scale
    // of 20, and 13107 is a fifth of 65535, hence 4.
    const auto bytes = png(2, 2, 16, 0, {0, 65535, 32768, 13107});
    const HeightMapRead read = decodeHeightMap(bytes.data(), bytes.size(), "map.png", {10, 10}, 20.0f);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.field.columns(), 2);
    EXPECT_EQ(read.field.rows(), 2);
    EXPECT_NEAR(read.field.sample(0, 0), 0.0f, 1e-4f);
    EXPECT_NEAR(read.field.sample(1, 0), 20.0f, 1e-4f);
    EXPECT_NEAR(read.field.sample(0, 1), 32768 / 65535.0f * 20.0f, 1e-4f);
    EXPECT_NEAR(read.field.sample(1, 1), 4.0f, 1e-4f);
}

TEST(HeightMapTest, BadMapsAreRefusedNamingFileAndField) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int resolution;
        const char* says;
    };
    const std::string text = "not an image";
    std::vector<std::uint8_t> truncated = png(2, 2, 16, 0, {0, 1, 2, 3});
    // Twenty bytes keep the 8-byte PNG signature but end inside the header chunk, so the map is
    // refused as unreadable rather than as not a PNG.
    truncated.resize(20);
    // The fourth argument of png is PNG's colour type: 0 is grey, 2 is RGB with three samples a
    // pixel, and 4 is grey with alpha, two samples a pixel.
    const Case cases[] = {
        {"not a PNG", {text.begin(), text.end()}, 0, "not a PNG image"},
        {"8-bit grey", png(2, 2, 8, 0, {0, 1, 2, 3}), 0, "16-bit greyscale"},
        {"16-bit colour", png(2, 1, 16, 2, {1, 2, 3, 4, 5, 6}), 0, "3 channel(s)"},
        {"grey with alpha", png(2, 1, 16, 4, {1, 2, 3, 4}), 0, "2 channel(s)"},
        {"one pixel wide", png(1, 2, 16, 0, {1, 2}), 0, "at least 2 x 2"},
        {"size not the resolution", png(2, 2, 16, 0, {0, 1, 2, 3}), 3, "'resolution' asks for 3 x 3"},
        {"truncated", truncated, 0, "cannot be read"},
    };
    for (const Case& c : cases) {
        const HeightMapRead read =
            decodeHeightMap(c.bytes.data(), c.bytes.size(), "maps/bad.png", {4, 4}, 1.0f, c.resolution);
        EXPECT_FALSE(read.ok()) << c.what;
        // Whatever the fault, the message opens with the same file and field; the next check looks
        // for the part that belongs to this case.
        EXPECT_NE(read.error.find("maps/bad.png: field 'heightMap'"), std::string::npos)
            << c.what << ": " << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
    }
    const HeightMapRead missing = readHeightMap("no/such/map.png", "no/such/map.png", {4, 4}, 1.0f);
    EXPECT_NE(missing.error.find("no/such/map.png: field 'heightMap': the file cannot be opened"),
              std::string::npos)
        << missing.error;
}

TEST(GeneratedFieldTest, ProfilesHaveTheirShape) {
    GeneratedFieldDesc desc;
    desc.resolution = 5;
    // Five samples over 40 m lie 10 m apart, with index 2 in the middle.
    desc.size = {40, 40};
    desc.heightScale = 8.0f;

    desc.profile = TerrainProfile::Slope;
    const HeightField slope = generateHeightField(desc);
    // The slope climbs along z from 0 to 8 in four steps, so 2 per row: 0, 2, 4, 6, 8.
    for (int r = 0; r < 5; ++r) EXPECT_FLOAT_EQ(slope.sample(3, r), 2.0f * r) << "row " << r;

    desc.profile = TerrainProfile::Valley;
    const HeightField valley = generateHeightField(desc);
    EXPECT_FLOAT_EQ(valley.sample(2, 1), 0.0f);  // the floor runs along z
    EXPECT_FLOAT_EQ(valley.sample(0, 3), 8.0f);  // the rims
    EXPECT_FLOAT_EQ(valley.sample(4, 3), 8.0f);
    EXPECT_FLOAT_EQ(valley.sample(1, 0), 2.0f);  // halfway up: (2 x 0.25)^2 x 8

    desc.profile = TerrainProfile::Hill;
    const HeightField hill = generateHeightField(desc);
    EXPECT_FLOAT_EQ(hill.sample(2, 2), 8.0f);
    // The middle of one side, where the hill has come down to the ground.
    EXPECT_NEAR(hill.sample(0, 2), 0.0f, 1e-5f);

    desc.profile = TerrainProfile::Noise;
    desc.resolution = 33;
    const HeightField a = generateHeightField(desc);
    desc.seed = 2;
    const HeightField b = generateHeightField(desc);
    // The noise must have some relief, and the next two checks keep it between 0 and the height
    // scale.
    EXPECT_GT(a.maxHeight() - a.minHeight(), 1.0f);
    EXPECT_GE(a.minHeight(), 0.0f);
    EXPECT_LE(a.maxHeight(), 8.0f);
    EXPECT_NE(a.heights(), b.heights()) << "the seed must change the field";
    // The first field was made with the descriptor's default seed, so this comparison also depends
    // on that default being 1.
    desc.seed = 1;
    EXPECT_EQ(generateHeightField(desc).heights(), a.heights()) << "the same seed gives the same field";
}

TEST(GeneratedFieldTest, BadFieldsAreNamed) {
    GeneratedFieldDesc desc;
    desc.resolution = 1;
    EXPECT_THROW(generateHeightField(desc), std::invalid_argument);
    // EXPECT_THROW checks only the exception's type, so a second call catches it to read the
    // message. If nothing were thrown, the check above would already have failed.
    try {
        generateHeightField(desc);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'resolution'"), std::string::npos);
    }
    // The resolution is valid again, so the feature size of 0 is the only thing left to refuse.
    desc.resolution = 9;
    desc.profile = TerrainProfile::Noise;
    desc.featureSize = 0.0f;
    EXPECT_THROW(generateHeightField(desc), std::invalid_argument);
}

}  // namespace
}  // namespace wg
