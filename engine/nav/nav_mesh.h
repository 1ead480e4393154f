#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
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

struct NavMeshBuildResult {
    std::shared_ptr<const NavMesh> mesh;  // null on failure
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

// A built, immutable navigation mesh. Its surface lies up to one cellHeight above the geometry.
// Queries are not thread-safe: they share one search pool.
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

    const NavMeshBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;

    struct Impl;

  private:
    friend class NavCrowd;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace wg
