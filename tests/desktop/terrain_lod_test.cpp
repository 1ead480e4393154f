// The terrain's chunks and levels of detail: every level still covers the whole ground from above
// (no hole, no overlap), a coarse chunk beside a fine one leaves no gap its skirt does not close,
// and the frame draws only the chunks in view, the far ones coarser.
#include "app/desktop/view/terrain_lod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/terrain/height_field.h"

namespace wg {
namespace {

// A rough field: hills and a sharp ridge, so coarse levels really differ from the fine one.
HeightField roughField(int columns, int rows, glm::vec2 size) {
    std::vector<float> h;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            h.push_back(3.0f * std::sin(c * 0.37f) * std::cos(r * 0.29f) + ((c + r) % 7 == 0 ? 2.0f : 0.0f));
    return HeightField(columns, rows, size, std::move(h));
}

glm::vec3 vertexOf(const TerrainLod& lod, std::uint32_t i) {
    const float* v = &lod.vertices()[static_cast<size_t>(i) * 6];
    return {v[0], v[1], v[2]};
}

// The area a range's triangles cover seen from above; the skirts, upright, add nothing.
double areaFromAbove(const TerrainLod& lod, TerrainLod::Range range) {
    double area = 0;
    for (int k = range.first; k < range.first + range.count; k += 3) {
        glm::vec3 a = vertexOf(lod, lod.indices()[k]), b = vertexOf(lod, lod.indices()[k + 1]),
                  c = vertexOf(lod, lod.indices()[k + 2]);
        area += std::fabs(double(b.x - a.x) * (c.z - a.z) - double(c.x - a.x) * (b.z - a.z)) * 0.5;
    }
    return area;
}

TEST(TerrainLod, EveryLevelCoversTheWholeGroundFromAbove) {
    struct Case {
        int columns, rows;
        glm::vec2 size;
    };
    // A power-of-two grid, and an uneven one whose last chunks and steps are cut short.
    for (const Case& c : {Case{129, 129, {256, 256}}, Case{50, 37, {98, 72}}}) {
        HeightField field = roughField(c.columns, c.rows, c.size);
        TerrainLod lod(field, 16);
        for (int level = 0; level < TerrainLod::kLevels; ++level) {
            double area = 0;
            for (const TerrainLod::Chunk& chunk : lod.chunks()) area += areaFromAbove(lod, chunk.levels[level]);
            EXPECT_NEAR(area, double(c.size.x) * c.size.y, 1e-3 * c.size.x * c.size.y)
                << c.columns << "x" << c.rows << " at level " << level;
        }
        // The finest level is the field itself: its triangles, two a cell.
        int fine = 0;
        for (const TerrainLod::Chunk& chunk : lod.chunks()) {
            for (int k = chunk.levels[0].first; k < chunk.levels[0].first + chunk.levels[0].count; k += 3)
                if (lod.indices()[k] < static_cast<std::uint32_t>(c.columns * c.rows) &&
                    lod.indices()[k + 1] < static_cast<std::uint32_t>(c.columns * c.rows) &&
                    lod.indices()[k + 2] < static_cast<std::uint32_t>(c.columns * c.rows))
                    ++fine;
        }
        EXPECT_EQ(fine, field.triangleCount());
    }
}

// Along a line between two chunks, a chunk drawn at its coarsest meets its neighbour drawn at
// every sample: wherever their edges part, the skirts reach down past the lower one.
TEST(TerrainLod, SkirtsCloseTheGapBetweenACoarseChunkAndAFineOne) {
    HeightField field = roughField(65, 65, {128, 128});
    TerrainLod lod(field, 16);
    float widest = 0;
    for (int row = 16; row < 64; row += 16)
        for (int c = 0; c + 8 <= 64; c += 8)
            for (int k = 0; k <= 8; ++k) {
                float t = k / 8.0f;
                float coarse = field.sample(c, row) * (1 - t) + field.sample(c + 8, row) * t;
                widest = std::max(widest, std::fabs(coarse - field.sample(c + k, row)));
            }
    ASSERT_GT(widest, 0.5f) << "the test field is rough enough to open gaps";
    EXPECT_GE(lod.skirtDepth(), widest);
    // Every inner chunk edge carries a skirt at every level; the field's border carries none.
    const TerrainLod::Chunk& corner = lod.chunks().front();
    for (int level = 0; level < TerrainLod::kLevels; ++level) {
        int skirted = 0;
        for (int k = corner.levels[level].first; k < corner.levels[level].first + corner.levels[level].count; ++k)
            if (lod.indices()[k] >= 65u * 65u) ++skirted;
        int step = 1 << level;
        EXPECT_EQ(skirted, 2 * (16 / step) * 3) << "two inner edges, two skirt corners a triangle pair";
    }
}

TEST(TerrainLod, DrawsOnlyTheChunksInViewAndTheFarOnesCoarser) {
    HeightField field = roughField(257, 257, {512, 512});
    TerrainLod lod(field);
    const glm::vec3 eye(0, 20, -240);  // near the south edge, looking north
    glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0, -0.3f, 1), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    std::vector<TerrainLod::Range> ranges;
    lod.select(Frustum::fromViewProjection(projection * view), glm::mat4(1.0f), eye, ranges);
    long all = 0, drawn = 0;
    for (const TerrainLod::Chunk& chunk : lod.chunks()) all += chunk.levels[0].count;
    for (const TerrainLod::Range& r : ranges) drawn += r.count;
    EXPECT_LT(ranges.size(), lod.chunks().size()) << "chunks beside and behind the eye are left out";
    EXPECT_LT(drawn * 4, all) << "far chunks draw fewer samples";

    struct Case {
        float distance;
        int level;
    };
    for (const Case& c : {Case{10, 0}, Case{150, 1}, Case{300, 2}, Case{400, 3}})
        EXPECT_EQ(TerrainLod::levelFor(c.distance, 64), c.level) << c.distance;

    // Moved with its object: the same terrain placed far off is not in view at all.
    lod.select(Frustum::fromViewProjection(projection * view),
               glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -5000)), eye, ranges);
    EXPECT_TRUE(ranges.empty());
}

}  // namespace
}  // namespace wg
