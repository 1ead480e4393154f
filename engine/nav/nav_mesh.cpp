/*
 * Answers questions about a built mesh: the nearest point on it, whether a point stands on it, and
 * the path between two points. These queries first search a box for a polygon that passes
 * impl_->filter, and take reference 0 as nothing found. findPath then gets a corridor of polygons
 * from Detour and has it pulled into straight corners.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/nav/nav_mesh_impl.h"

namespace wg {

float polylineLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

float NavPath::length() const {
    return polylineLength(corners);
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete: the header only declares it, and unique_ptr needs the full
// type to delete it.
NavMesh::~NavMesh() = default;

const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::tileCount() const {
    return impl_->tiles;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}

std::vector<std::pair<glm::vec3, glm::vec3>> NavMesh::polygonEdges() const {
    std::vector<std::pair<glm::vec3, glm::vec3>> edges;
    const dtNavMesh* mesh = impl_->detourMesh;
    if (!mesh) return edges;
    auto vertex = [](const dtMeshTile& tile, unsigned short i) {
        const float* v = &tile.verts[i * 3];
        return glm::vec3(v[0], v[1], v[2]);
    };
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // Detour hands out tile slots whether used or not; an unused slot has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            // The modulo closes the outline: four vertices give 0-1, 1-2, 2-3 and 3-0. An edge
            // shared by two polygons appears once for each.
            for (int v = 0; v < poly.vertCount; ++v)
                edges.emplace_back(vertex(*tile, poly.verts[v]), vertex(*tile, poly.verts[(v + 1) % poly.vertCount]));
        }
    }
    return edges;
}

bool NavMesh::nearestPoint(glm::vec3 point, glm::vec3& nearest, glm::vec3 searchHalfExtents) const {
    dtPolyRef ref = 0;
    glm::vec3 found = point;
    // Detour also reports success when the box holds no polygon, so ref is tested as well;
    // `nearest` keeps its old value on false.
    if (dtStatusFailed(impl_->query->findNearestPoly(asFloats(point), asFloats(searchHalfExtents),
                                                     &impl_->filter, &ref, asFloats(found))) ||
        ref == 0)
        return false;
    nearest = found;
    return true;
}

bool NavMesh::isOnMesh(glm::vec3 point, float maxVerticalDistance) const {
    const glm::vec3 extents{impl_->settings.cellSize, maxVerticalDistance, impl_->settings.cellSize};
    dtPolyRef ref = 0;
    glm::vec3 found = point;
    bool overPolygon = false;
    if (dtStatusFailed(impl_->query->findNearestPoly(asFloats(point), asFloats(extents), &impl_->filter, &ref,
                                                     asFloats(found), &overPolygon)) ||
        ref == 0 || !overPolygon)
        return false;
    // The search picks polygons by their bounds, so a sloping one can reach into the box while its
    // surface at this point lies farther off.
    return std::abs(found.y - point.y) <= maxVerticalDistance;
}

NavPath NavMesh::findPath(glm::vec3 from, glm::vec3 to, glm::vec3 searchHalfExtents) const {
    NavPath path;
    const dtNavMeshQuery& query = *impl_->query;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start = from;
    glm::vec3 end = to;
    query.findNearestPoly(asFloats(from), asFloats(searchHalfExtents), &impl_->filter, &startRef,
                          asFloats(start));
    query.findNearestPoly(asFloats(to), asFloats(searchHalfExtents), &impl_->filter, &endRef, asFloats(end));
    if (startRef == 0 || endRef == 0) return path;

    dtPolyRef polys[kMaxPathPolygons];
    int polyCount = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, asFloats(start), asFloats(end), &impl_->filter, polys,
                                      &polyCount, kMaxPathPolygons)) ||
        polyCount == 0)
        return path;
    // A corridor longer than the buffer is cut short but still counts as success, so it too ends
    // up Partial.
    const bool reachesGoal = polys[polyCount - 1] == endRef;
    // The end has to lie on the corridor's last polygon before the path is straightened.
    if (!reachesGoal) query.closestPointOnPoly(polys[polyCount - 1], asFloats(to), asFloats(end), nullptr);

    std::vector<glm::vec3> corners(kMaxPathPolygons);
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(asFloats(start), asFloats(end), polys, polyCount,
                                              asFloats(corners[0]), nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons)))
        return path;
    corners.resize(cornerCount);
    path.corners = std::move(corners);
    path.status = reachesGoal ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

}  // namespace wg
