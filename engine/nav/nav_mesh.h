#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wg {

// An oriented box: a ground slab, a ramp (a tilted box) or an obstacle.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Raw walkable geometry; each index triple is one triangle, wound either way.
struct NavTriangles {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

struct NavMeshInput {
    std::vector<NavBox> walkableBoxes;  // surfaces an agent may stand on (slope permitting)
    std::vector<NavBox> obstacleBoxes;  // never walkable; carved out of the mesh with the agent radius
    std::vector<NavTriangles> walkableMeshes;
};

// Defaults suit human-sized agents.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSizeCells = 64;
    float regionMinSize = 8.0f;  // islands smaller than this many cells (squared side) are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
    int buildThreads = 0;               // tiles built in parallel; 0 = one per core, at most 8
};

enum class NavBuildErrorKind { None, InvalidInput, NoWalkableGeometry, BuildFailed };

class NavMesh;
struct NavFootprint;

struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> mesh;  // null on failure
    NavBuildErrorKind errorKind = NavBuildErrorKind::None;
    std::string error;

    bool ok() const { return mesh != nullptr; }
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A straightened path: corners[0] is the start, corners.back() the end.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    float length() const;
};

// Sum of the straight segments between consecutive points.
float polylineLength(const std::vector<glm::vec3>& points);

using NavObstacleId = int;
inline constexpr NavObstacleId kNoObstacle = -1;

struct NavObstacleUpdate {
    int tilesRebuilt = 0;
    std::string error;  // the first tile that could not be built again (it keeps its old shape)
};

// A built navigation mesh. Its surface lies up to one cellHeight above the geometry. Queries are
// not thread-safe: they share one search pool.
//
// Obstacles may also come, go and move after the build (a gate that a task closes, a boulder it
// clears): they are carved out as the input's obstacles are, and a change takes effect at the next
// updateObstacles(), which builds again only the tiles that the old and the new place touch.
// Polygon references into those tiles change then, so crowds must plan their agents again.
class NavMesh {
  public:
    static constexpr glm::vec3 kDefaultSearchExtents{2.0f, 4.0f, 2.0f};

    static NavMeshBuildResult build(const NavMeshInput& input, const NavMeshBuildSettings& settings = {});

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // False when nothing on the mesh lies within the search box around the point.
    bool nearestPoint(glm::vec3 point, glm::vec3& nearest,
                      glm::vec3 searchHalfExtents = kDefaultSearchExtents) const;
    // True when the point lies over a polygon and within maxVerticalDistance of its surface.
    bool isOnMesh(glm::vec3 point, float maxVerticalDistance = 0.5f) const;
    // Both ends are first moved to the nearest point on the mesh. A Partial path ends at the
    // reachable point nearest to the goal.
    NavPath findPath(glm::vec3 from, glm::vec3 to, glm::vec3 searchHalfExtents = kDefaultSearchExtents) const;

    // kNoObstacle for a box that is not finite.
    NavObstacleId addObstacle(const NavBox& box);
    bool moveObstacle(NavObstacleId id, const NavBox& box);  // false for an unknown id or a bad box
    void removeObstacle(NavObstacleId id);
    int obstacleCount() const;
    bool hasPendingObstacleChanges() const;
    NavObstacleUpdate updateObstacles();

    const NavMeshBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;
    // Each polygon's outline as pairs of points (from, to): what a debug view of the mesh draws.
    std::vector<std::pair<glm::vec3, glm::vec3>> polygonEdges() const;

    struct Impl;

  private:
    friend class NavCrowd;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    void markTilesUnder(const NavFootprint& footprint);
    std::unique_ptr<Impl> impl_;
};

}  // namespace wg
