#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"

namespace wg {

struct NavTileSource;

// Shared by the mesh queries and the crowd; kept out of the public header so that
// Detour stays an implementation detail.
struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    dtNavMesh* detourMesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int tiles = 0;
    int polygons = 0;
    // Kept from the build, so that single tiles can be built again as obstacles change.
    std::shared_ptr<NavTileSource> source;
    std::vector<int> tilePolygons;
    struct Obstacle {
        NavBox box;
        NavFootprint footprint;
    };
    std::map<NavObstacleId, Obstacle> obstacles;
    NavObstacleId nextObstacle = 0;
    std::set<int> dirtyTiles;  // tile index (row * columns + column) waiting for updateObstacles

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(detourMesh);
    }
};

// Detour keeps positions as float[3]; glm::vec3 has the same layout.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
inline const float* asFloats(const glm::vec3& v) {
    return &v.x;
}
inline float* asFloats(glm::vec3& v) {
    return &v.x;
}
inline glm::vec3 toVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxQueryNodes = 4096;

}  // namespace wg
