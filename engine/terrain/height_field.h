#pragma once
// HeightField: a regular grid of heights, centred on its object. Column c runs along local x and
// row r along local z; sample (c, r) stands at x = -size.x / 2 + c * spacing.x, z likewise, at its
// height in metres above the object. Each cell is split into two triangles along the diagonal from
// (c + 1, r) to (c, r + 1), the way the physics collider splits it, so a height sampled here is the
// height a character stands at.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace wg {

class HeightField {
  public:
    HeightField() = default;
    // `heights` holds columns * rows values, row by row. Throws std::invalid_argument (naming the
    // field) for fewer than 2 samples a side, a size that is not positive, a count that does not
    // match or a height that is not finite.
    HeightField(int columns, int rows, glm::vec2 size, std::vector<float> heights);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    glm::vec2 size() const { return size_; }
    glm::vec2 spacing() const { return spacing_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    const std::vector<float>& heights() const { return heights_; }
    bool empty() const { return heights_.empty(); }

    float sample(int column, int row) const { return heights_[static_cast<size_t>(row) * columns_ + column]; }
    glm::vec3 vertex(int column, int row) const;

    // Local x, z inside the grid; outside it, the nearest edge point.
    float heightAt(float x, float z) const;
    // The upward unit normal of the triangle under x, z.
    glm::vec3 normalAt(float x, float z) const;
    bool contains(float x, float z) const;

    // Every triangle, counter-clockwise seen from above; vertices one per sample, row by row.
    void triangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const;
    int triangleCount() const { return 2 * (columns_ - 1) * (rows_ - 1); }

  private:
    struct Cell {
        int column = 0, row = 0;
        float fx = 0, fz = 0;  // position inside the cell, 0..1
    };
    Cell cellAt(float x, float z) const;

    int columns_ = 0;
    int rows_ = 0;
    glm::vec2 size_{0.0f};
    glm::vec2 spacing_{0.0f};
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::vector<float> heights_;
};

}  // namespace wg
