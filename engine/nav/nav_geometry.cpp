/*
 * Turns boxes and triangle meshes into plain triangle lists for a navigation mesh build, marking
 * which triangles are flat enough to stand on. validateNavInput should accept the input before
 * collectNavGeometry runs, because the collecting code reads vertices by index and normalizes
 * rotations without checking them again. Walkable shapes and obstacles go into separate soups, and
 * each obstacle box also leaves a footprint, its convex outline on the x-z plane with a height
 * range. Nothing is kept between calls; results travel only through return values and the soup
 * passed down to the helpers.
 */
#include "engine/nav/nav_geometry.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/terrain/height_field.h"

namespace wg {
namespace {

bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The check helpers share one convention: an empty string means accepted, anything else is the
// message for the caller.
std::string checkPositive(const char* field, float value) {
    if (std::isfinite(value) && value > 0.0f) return {};
    return std::string("navigation settings: ") + field + " must be a positive number (got " +
           std::to_string(value) + ")";
}

std::string checkBoxes(const char* list, const std::vector<NavBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const NavBox& box = boxes[i];
        const std::string name = std::string("navigation input: ") + list + "[" + std::to_string(i) + "]";
        if (!isFinite(box.center)) return name + ".center is not finite";
        if (!isFinite(box.halfExtents) || box.halfExtents.x < 0.0f || box.halfExtents.y < 0.0f ||
            box.halfExtents.z < 0.0f)
            return name + ".halfExtents must be finite and not negative";
        // A rotation need not have unit length, since boxCorners and addBox normalize it. One of
        // nearly zero length has no direction to normalize, so it is refused here.
        const glm::vec4 q{box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w};
        const float length = glm::length(q);
        if (!std::isfinite(length) || length < 1e-6f) return name + ".rotation is not a valid rotation";
    }
    return {};
}

std::string checkMeshes(const std::vector<NavTriangles>& meshes) {
    for (size_t m = 0; m < meshes.size(); ++m) {
        const NavTriangles& mesh = meshes[m];
        const std::string name = "navigation input: walkableMeshes[" + std::to_string(m) + "]";
        if (mesh.indices.size() % 3 != 0)
            return name + ".indices holds " + std::to_string(mesh.indices.size()) +
                   " entries, not a multiple of 3";
        for (size_t v = 0; v < mesh.vertices.size(); ++v)
            if (!isFinite(mesh.vertices[v]))
                return name + ".vertices[" + std::to_string(v) + "] is not finite";
        // collectNavGeometry looks vertices up by these indices with no bounds check of its own,
        // so an index equal to the vertex count must already fail here.
        for (size_t i = 0; i < mesh.indices.size(); ++i)
            if (mesh.indices[i] >= mesh.vertices.size())
                return name + ".indices[" + std::to_string(i) + "] = " + std::to_string(mesh.indices[i]) +
                       " is out of range (" + std::to_string(mesh.vertices.size()) + " vertices)";
    }
    return {};
}

// The bits of a corner's index choose its signs: corner 5 is binary 101, so it lies at +x, -y, +z
// before rotation. kFaces in addBox relies on this numbering.
std::array<glm::vec3, 8> boxCorners(const NavBox& box) {
    const glm::quat rotation = glm::normalize(box.rotation);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners[i] = box.center + rotation * (sign * box.halfExtents);
    }
    return corners;
}

// The soup shares no vertices: triangle i owns vertices 3i to 3i+2 and entry i of areas, boundsMin
// and boundsMax. Append only through here, so that the arrays stay in step.
void addTriangle(NavTriangleSoup& soup, glm::vec3 a, glm::vec3 b, glm::vec3 c, unsigned char area) {
    soup.vertices.insert(soup.vertices.end(), {a, b, c});
    soup.areas.push_back(area);
    soup.boundsMin.push_back(glm::min(a, glm::min(b, c)));
    soup.boundsMax.push_back(glm::max(a, glm::max(b, c)));
}

// Each face is walkable only when its outward normal points up steeply enough; the
// underside and the sides of a slab never are.
void addBox(NavTriangleSoup& soup, const NavBox& box, float minUpDot, bool walkable, int& walkableCount) {
    const std::array<glm::vec3, 8> c = boxCorners(box);
    // Corner index bit 0 = +x, bit 1 = +y, bit 2 = +z; each face lists its four corners in order.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Row f must belong to row f of kFaces, because steepness is judged from this normal and not
    // from the winding of the corners.
    static constexpr glm::vec3 kNormals[6] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                              {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    const glm::quat rotation = glm::normalize(box.rotation);
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 normal = rotation * kNormals[f];
        const bool standable = walkable && normal.y >= minUpDot;
        const unsigned char area = standable ? RC_WALKABLE_AREA : RC_NULL_AREA;
        if (standable) walkableCount += 2;
        const int* q = kFaces[f];
        // The corners run around the face, so cutting along the diagonal from the first to the
        // third covers it with two triangles.
        addTriangle(soup, c[q[0]], c[q[1]], c[q[2]], area);
        addTriangle(soup, c[q[0]], c[q[2]], c[q[3]], area);
    }
}

// Positive when the way from o over a to b turns left, with the vector's second component pointing
// up; zero when the points lie in line or coincide.
float cross2(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Builds the lower chain from left to right, then the upper chain back, dropping points that make
// no left turn. Needs at least one point. The eight flattened corners of an upright box form four
// coinciding pairs; a repeated point gives a zero cross product and is dropped, which leaves four
// corners.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The rightmost point already ends the lower chain, so the walk back starts one before it. The
    // limit `lower` keeps the second pass from removing points of the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The walk back ends on the starting point again, so the last entry is cut off; a single point
    // stays as it is.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

// The rotation must not be zero here either, as it is normalized without a check. A tilted box can
// have an outline of six corners, and minY to maxY spans the whole box, not the height at one
// spot.
NavFootprint navFootprintOf(const NavBox& box) {
    const std::array<glm::vec3, 8> corners = boxCorners(box);
    NavFootprint footprint;
    std::vector<glm::vec2> flat;
    // Starts from a real corner; starting from zero would stretch the range of a box far from the
    // origin.
    footprint.minY = footprint.maxY = corners[0].y;
    for (const glm::vec3& corner : corners) {
        // From here on the second component of a flat point is world z.
        flat.emplace_back(corner.x, corner.z);
        footprint.minY = std::min(footprint.minY, corner.y);
        footprint.maxY = std::max(footprint.maxY, corner.y);
    }
    footprint.outline = convexHull(flat);
    footprint.boundsMin = footprint.boundsMax = flat[0];
    for (glm::vec2 p : flat) {
        footprint.boundsMin = glm::min(footprint.boundsMin, p);
        footprint.boundsMax = glm::max(footprint.boundsMax, p);
    }
    return footprint;
}

std::string validateNavInput(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    for (const auto& [field, value] :
         {std::pair{"agentRadius", settings.agentRadius}, std::pair{"agentHeight", settings.agentHeight},
          std::pair{"cellSize", settings.cellSize}, std::pair{"cellHeight", settings.cellHeight},
          std::pair{"edgeMaxLength", settings.edgeMaxLength},
          std::pair{"edgeMaxError", settings.edgeMaxError}})
        if (std::string error = checkPositive(field, value); !error.empty()) return error;
    if (!std::isfinite(settings.agentMaxClimb) || settings.agentMaxClimb < 0.0f)
        return "navigation settings: agentMaxClimb must be zero or more";
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(settings.agentMaxSlopeDegrees > 0.0f && settings.agentMaxSlopeDegrees < 90.0f))
        return "navigation settings: agentMaxSlopeDegrees must lie between 0 and 90";
    if (settings.tileSizeCells < 16 || settings.tileSizeCells > 1024)
        return "navigation settings: tileSizeCells must lie between 16 and 1024";
    if (settings.buildThreads < 0) return "navigation settings: buildThreads must be zero or more";
    if (!(settings.regionMinSize >= 0.0f) || !(settings.regionMergeSize >= 0.0f) ||
        !(settings.detailSampleDistance >= 0.0f) || !(settings.detailSampleMaxError >= 0.0f))
        return "navigation settings: region and detail sizes must be zero or more";
    if (std::string error = checkBoxes("walkableBoxes", input.walkableBoxes); !error.empty()) return error;
    if (std::string error = checkBoxes("obstacleBoxes", input.obstacleBoxes); !error.empty()) return error;
    return checkMeshes(input.walkableMeshes);
}

NavTriangles navTrianglesOf(const HeightField& field, glm::vec3 position, glm::quat rotation) {
    NavTriangles mesh;
    field.triangles(mesh.vertices, mesh.indices);
    const glm::quat turn = glm::normalize(rotation);
    // Turns about the field's own origin first and moves afterwards; the other order would swing
    // the offset around as well.
    for (glm::vec3& v : mesh.vertices) v = position + turn * v;
    return mesh;
}

NavGeometry collectNavGeometry(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    // Comparing a unit normal's y with this cosine avoids an angle per triangle. With a limit of
    // 45 degrees it is about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does
    // not.
    const float minUpDot = std::cos(glm::radians(settings.agentMaxSlopeDegrees));
    NavGeometry geometry;
    for (const NavBox& box : input.walkableBoxes)
        addBox(geometry.walkable, box, minUpDot, true, geometry.walkableTriangleCount);
    for (const NavTriangles& mesh : input.walkableMeshes) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]];
            const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
            const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 normal = glm::cross(b - a, c - a);
            // Twice the triangle's area, so zero for a degenerate one. Testing it first avoids
            // dividing by zero, and such a triangle is still added, only not as walkable.
            const float length = glm::length(normal);
            // Raw triangles may be wound either way, so only the steepness counts.
            const bool standable = length > 0.0f && std::abs(normal.y) / length >= minUpDot;
            if (standable) ++geometry.walkableTriangleCount;
            addTriangle(geometry.walkable, a, b, c, standable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
    // Obstacle faces are never standable, so this stays zero; it only fills addBox's parameter.
    int unused = 0;
    for (const NavBox& box : input.obstacleBoxes) {
        addBox(geometry.obstacles, box, minUpDot, false, unused);
        // Footprints keep the order of the obstacle boxes, and each box adds twelve triangles, so
        // footprint i belongs to obstacle triangles 12i to 12i+11.
        geometry.footprints.push_back(navFootprintOf(box));
    }
    return geometry;
}

}  // namespace wg
