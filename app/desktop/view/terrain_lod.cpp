#include "app/desktop/view/terrain_lod.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/height_field.h"

namespace wg {

namespace {

// Smooth per-sample normals from the neighbouring samples, so the lighting does not show the cells.
glm::vec3 sampleNormal(const HeightField& f, int c, int r) {
    const int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, f.columns() - 1);
    const int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, f.rows() - 1);
    const float dx = (f.sample(c1, r) - f.sample(c0, r)) / ((c1 - c0) * f.spacing().x);
    const float dz = (f.sample(c, r1) - f.sample(c, r0)) / ((r1 - r0) * f.spacing().y);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

// The samples a chunk's side keeps at a step: every step-th from the first, and always the last.
std::vector<int> samplesAlong(int first, int last, int step) {
    std::vector<int> out;
    for (int k = first; k < last; k += step) out.push_back(k);
    out.push_back(last);
    return out;
}

}  // namespace

TerrainLod::TerrainLod(const HeightField& field, int chunkCells) {
    columns_ = field.columns();
    chunkCells = std::max(chunkCells, 1);
    vertices_.reserve(static_cast<size_t>(field.columns()) * field.rows() * 6);
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.columns(); ++c) {
            glm::vec3 p = field.vertex(c, r), n = sampleNormal(field, c, r);
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
    skirtOf_.assign(static_cast<size_t>(field.columns()) * field.rows(), -1);
    chunkSide_ = chunkCells * std::max(field.spacing().x, field.spacing().y);
    // Deep enough to close the widest gap a coarse edge can leave beside a fine one (at most the
    // field's whole rise), yet shallow on a gentle field, where a skirt seen edge-on would show.
    skirtDepth_ = std::max(0.5f, std::min(field.maxHeight() - field.minHeight(), chunkSide_));
    for (int r0 = 0; r0 + 1 < field.rows(); r0 += chunkCells)
        for (int c0 = 0; c0 + 1 < field.columns(); c0 += chunkCells)
            addChunk(field, c0, r0, std::min(c0 + chunkCells, field.columns() - 1),
                     std::min(r0 + chunkCells, field.rows() - 1));
}

std::uint32_t TerrainLod::skirtVertex(int column, int row) {
    std::int64_t& slot = skirtOf_[static_cast<size_t>(row) * columns_ + column];
    if (slot < 0) {
        size_t top = (static_cast<size_t>(row) * columns_ + column) * 6;
        slot = static_cast<std::int64_t>(vertices_.size() / 6);
        std::array<float, 6> v{};
        std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(top), 6, v.begin());
        v[1] -= skirtDepth_;
        vertices_.insert(vertices_.end(), v.begin(), v.end());
    }
    return static_cast<std::uint32_t>(slot);
}

void TerrainLod::addChunk(const HeightField& field, int c0, int r0, int c1, int r1) {
    Chunk chunk;
    chunk.firstColumn = c0;
    chunk.firstRow = r0;
    chunk.lastColumn = c1;
    chunk.lastRow = r1;
    float low = INFINITY, high = -INFINITY;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            low = std::min(low, field.sample(c, r));
            high = std::max(high, field.sample(c, r));
        }
    glm::vec3 a = field.vertex(c0, r0), b = field.vertex(c1, r1);
    a.y = low - skirtDepth_;
    b.y = high;
    chunk.centre = (a + b) * 0.5f;
    chunk.radius = glm::length(b - a) * 0.5f;
    const auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * columns_ + c); };
    for (int level = 0; level < kLevels; ++level) {
        const int step = 1 << level;
        chunk.levels[level].first = static_cast<int>(indices_.size());
        std::vector<int> cs = samplesAlong(c0, c1, step), rs = samplesAlong(r0, r1, step);
        // The cells split along the diagonal the height field uses, from (c + 1, r) to (c, r + 1).
        for (size_t j = 0; j + 1 < rs.size(); ++j)
            for (size_t i = 0; i + 1 < cs.size(); ++i) {
                int ca = cs[i], cb = cs[i + 1], ra = rs[j], rb = rs[j + 1];
                indices_.insert(indices_.end(),
                                {at(ca, ra), at(ca, rb), at(cb, ra), at(cb, ra), at(ca, rb), at(cb, rb)});
            }
        // Skirts along the edges another chunk shares; the field's own border needs none.
        auto skirt = [&](int ca, int ra, int cb, int rb) {
            indices_.insert(indices_.end(), {at(ca, ra), skirtVertex(ca, ra), at(cb, rb), at(cb, rb),
                                             skirtVertex(ca, ra), skirtVertex(cb, rb)});
        };
        for (size_t i = 0; i + 1 < cs.size(); ++i) {
            if (r0 > 0) skirt(cs[i], r0, cs[i + 1], r0);
            if (r1 < field.rows() - 1) skirt(cs[i], r1, cs[i + 1], r1);
        }
        for (size_t j = 0; j + 1 < rs.size(); ++j) {
            if (c0 > 0) skirt(c0, rs[j], c0, rs[j + 1]);
            if (c1 < field.columns() - 1) skirt(c1, rs[j], c1, rs[j + 1]);
        }
        chunk.levels[level].count = static_cast<int>(indices_.size()) - chunk.levels[level].first;
    }
    chunks_.push_back(chunk);
}

int TerrainLod::levelFor(float distance, float chunkSide) {
    // Within one and a half chunks of the eye every sample; each doubling of the distance halves
    // the samples along a side, where a cell has shrunk to half the pixels.
    float far = distance / std::max(chunkSide, 1e-3f);
    if (far < 1.5f) return 0;
    if (far < 3.0f) return 1;
    if (far < 6.0f) return 2;
    return 3;
}

void TerrainLod::select(const Frustum& frustum, const glm::mat4& model, const glm::vec3& eye,
                        std::vector<Range>& out) const {
    out.clear();
    for (const Chunk& chunk : chunks_) {
        glm::vec3 centre = glm::vec3(model * glm::vec4(chunk.centre, 1.0f));
        if (!frustum.intersectsSphere(centre, chunk.radius)) continue;
        float distance = std::max(0.0f, glm::distance(centre, eye) - chunk.radius * 0.5f);
        out.push_back(chunk.levels[levelFor(distance, chunkSide_)]);
    }
}

}  // namespace wg
