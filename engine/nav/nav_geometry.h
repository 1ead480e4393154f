#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace wg {

class HeightField;

// Triangles ready for rasterising, each with its area (walkable or not) and bounds.
struct NavTriangleSoup {
    std::vector<glm::vec3> vertices;  // three per triangle
    std::vector<unsigned char> areas;
    std::vector<glm::vec3> boundsMin;
    std::vector<glm::vec3> boundsMax;

    int triangleCount() const { return static_cast<int>(areas.size()); }
};

// An obstacle as seen from above: a convex outline and its vertical range.
struct NavFootprint {
    std::vector<glm::vec2> outline;  // x, z; counter-clockwise
    float minY = 0.0f;
    float maxY = 0.0f;
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
};

struct NavGeometry {
    NavTriangleSoup walkable;  // rasterised first, so that obstacle spans win where they merge
    NavTriangleSoup obstacles;
    std::vector<NavFootprint> footprints;
    int walkableTriangleCount = 0;  // triangles flat enough to stand on
};

// Empty string when the input is usable; otherwise the first bad field, named.
std::string validateNavInput(const NavMeshInput& input, const NavMeshBuildSettings& settings);

// The outline from above of a box, as obstacles are carved.
NavFootprint navFootprintOf(const NavBox& box);

// The triangles of a terrain's height field standing at `position`, turned by `rotation`.
NavTriangles navTrianglesOf(const HeightField& field, glm::vec3 position, glm::quat rotation);

NavGeometry collectNavGeometry(const NavMeshInput& input, const NavMeshBuildSettings& settings);

}  // namespace wg
