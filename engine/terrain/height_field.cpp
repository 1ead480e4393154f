/*
 * Holds a grid of terrain heights centred on the origin in x and z, and answers height and slope
 * queries between its samples. The constructor refuses bad input, so the queries divide by the
 * spacing unchecked. Height and normal lookups both go through cellAt to find a grid cell and the
 * position within it, then pick one of the cell's two triangles. The mesh output splits cells
 * along the same diagonal, so queried heights lie on the emitted surface.
 */
#include "engine/terrain/height_field.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace wg {

HeightField::HeightField(int columns, int rows, glm::vec2 size, std::vector<float> heights)
    : columns_(columns), rows_(rows), size_(size), heights_(std::move(heights)) {
    // Fewer than two samples a side would make the spacing below divide by zero.
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field: resolution must be at least 2 samples a side (got " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + ")");
    // Written as a negated comparison so that NaN is refused too.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
        throw std::invalid_argument("height field: size must be positive (got " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y) + ")");
    if (heights_.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
        throw std::invalid_argument("height field: " + std::to_string(heights_.size()) + " heights for " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + " samples");
    // There is one gap fewer than samples: 3 columns over a width of 10 lie 5 apart.
    spacing_ = size / glm::vec2(columns - 1, rows - 1);
    minHeight_ = maxHeight_ = heights_[0];
    for (size_t i = 0; i < heights_.size(); ++i) {
        const float h = heights_[i];
        if (!std::isfinite(h))
            throw std::invalid_argument("height field: height " + std::to_string(i) + " is not finite");
        minHeight_ = std::min(minHeight_, h);
        maxHeight_ = std::max(maxHeight_, h);
    }
}

glm::vec3 HeightField::vertex(int column, int row) const {
    return {-0.5f * size_.x + column * spacing_.x, sample(column, row), -0.5f * size_.y + row * spacing_.y};
}

// Points exactly on the border count as inside.
bool HeightField::contains(float x, float z) const {
    return std::abs(x) <= 0.5f * size_.x && std::abs(z) <= 0.5f * size_.y;
}

// Points outside the field are clamped to its border, so they read the nearest edge.
HeightField::Cell HeightField::cellAt(float x, float z) const {
    const float gx = std::clamp((x + 0.5f * size_.x) / spacing_.x, 0.0f, static_cast<float>(columns_ - 1));
    const float gz = std::clamp((z + 0.5f * size_.y) / spacing_.y, 0.0f, static_cast<float>(rows_ - 1));
    Cell cell;
    // The far edge belongs to the last cell: with 3 columns, gx = 2 gives column 1 and fx = 1,
    // keeping column + 1 a valid sample.
    cell.column = std::min(static_cast<int>(gx), columns_ - 2);
    cell.row = std::min(static_cast<int>(gz), rows_ - 2);
    cell.fx = gx - cell.column;
    cell.fz = gz - cell.row;
    return cell;
}

float HeightField::heightAt(float x, float z) const {
    if (empty()) return 0.0f;
    const Cell c = cellAt(x, z);
    const float h00 = sample(c.column, c.row), h10 = sample(c.column + 1, c.row);
    const float h01 = sample(c.column, c.row + 1), h11 = sample(c.column + 1, c.row + 1);
    if (c.fx + c.fz <= 1.0f) return h00 + c.fx * (h10 - h00) + c.fz * (h01 - h00);
    // Beyond the diagonal, weights run back from h11: corners h00 0, h10 1, h01 2, h11 5 at fx =
    // fz = 0.75 give 5 - 0.75 - 1 = 3.25.
    return h11 + (1.0f - c.fx) * (h01 - h11) + (1.0f - c.fz) * (h10 - h11);
}

glm::vec3 HeightField::normalAt(float x, float z) const {
    if (empty()) return {0, 1, 0};
    const Cell c = cellAt(x, z);
    const float h00 = sample(c.column, c.row), h10 = sample(c.column + 1, c.row);
    const float h01 = sample(c.column, c.row + 1), h11 = sample(c.column + 1, c.row + 1);
    // The slope of the plane of the triangle under the point, per metre along x and along z.
    const float dx = (c.fx + c.fz <= 1.0f ? h10 - h00 : h11 - h01) / spacing_.x;
    const float dz = (c.fx + c.fz <= 1.0f ? h01 - h00 : h11 - h10) / spacing_.y;
    // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz); it is constant within a
    // triangle.
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

void HeightField::triangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const {
    // Taken before appending, so that the indices stay right when the caller's vectors already
    // hold other meshes.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + heights_.size());
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) vertices.push_back(vertex(c, r));
    indices.reserve(indices.size() + static_cast<size_t>(triangleCount()) * 3);
    const auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * columns_ + c); };
    // Both triangles wind so that their normals point up: with 3 columns and base 0, the first
    // cell gives 0, 3, 1 and 1, 3, 4.
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c + 1 < columns_; ++c)
            indices.insert(indices.end(), {at(c, r), at(c, r + 1), at(c + 1, r), at(c + 1, r), at(c, r + 1),
                                           at(c + 1, r + 1)});
}

}  // namespace wg
