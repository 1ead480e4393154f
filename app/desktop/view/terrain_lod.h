#pragma once
// A terrain's ground cut into square chunks for drawing, each at a few levels of detail: every
// sample (step 1) near the eye, every 2nd, 4th or 8th farther off. One vertex buffer holds every
// sample (with its smooth normal) and, for the samples on the lines between chunks, a copy hung
// down by `skirtDepth`: each chunk's index range at each level carries, along its inner edges,
// a skirt down to those copies, so a coarse chunk beside a finer one shows no crack. Chunks whose
// bounds lie outside the view are not drawn. Kept apart from OpenGL so it can be tested alone.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "app/desktop/view/frustum.h"

namespace wg {

class HeightField;

class TerrainLod {
  public:
    static constexpr int kLevels = 4;  // steps 1, 2, 4 and 8 samples
    static constexpr int kChunkCells = 16;

    struct Range {
        int first = 0, count = 0;  // indices
    };
    struct Chunk {
        glm::vec3 centre{0.0f};  // bounding sphere, in the terrain's space
        float radius = 0;
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;  // samples it spans
        std::array<Range, kLevels> levels{};
    };

    explicit TerrainLod(const HeightField& field, int chunkCells = kChunkCells);

    // Six floats a vertex: position then normal, in the terrain's space.
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    float skirtDepth() const { return skirtDepth_; }

    // The level a chunk of this side length is drawn at, seen from this far.
    static int levelFor(float distance, float chunkSide);
    // The index ranges to draw: the chunks meeting the frustum (given in the world, with the
    // terrain's placement `model`), each at the level its distance from the eye asks for.
    void select(const Frustum& frustum, const glm::mat4& model, const glm::vec3& eye, std::vector<Range>& out) const;

  private:
    void addChunk(const HeightField& field, int c0, int r0, int c1, int r1);
    std::uint32_t skirtVertex(int column, int row);

    int columns_ = 0;
    float chunkSide_ = 0;
    float skirtDepth_ = 0;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Chunk> chunks_;
    std::vector<std::int64_t> skirtOf_;  // per sample: its hung copy's vertex, -1 while none
};

}  // namespace wg
