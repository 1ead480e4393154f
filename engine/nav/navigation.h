#pragma once
// Navigation: the world service that owns the scene's navigation mesh and crowd. The mesh is built
// from the live (active) objects of the scene: the colliders of objects marked NavWalkable are
// ground, the other solid colliders without a RigidBody, character mover or NavAgent are obstacles
// carved out of it. Boxes are taken as they are; spheres and capsules as their bounding boxes.
//
// It is built when a scene loads, and again before the next move whenever a NavWalkable has been
// switched on or off since: a play scene holds every level switched off and shows one, so the mesh
// is that level's ground alone, wherever the levels stand.
//
// Objects marked NavObstacle are followed instead of being carved once: before every move, those
// that came or went, or moved or turned by an agent radius or more (any point of their boxes) since
// they were last carved, have the
// tiles they touch built again, and the agents plan their ways afresh on the changed mesh. A smaller
// drift (over kObstacleDrift) is carved once the obstacle has stood still for kObstacleSettleTime
// of game time; an obstacle that keeps swaying within a cell is not carved again until then.
//
// A scene with live agents and no walkable ground logs an error naming the scene and leaves the
// agents where they are. installNavigation provides the service and moves the agents in
// FramePhase::Navigation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_memo.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace wg {

class NavAgent;
class NavObstacle;
class World;

class Navigation {
  public:
    explicit Navigation(World& world);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    NavMeshBuildSettings buildSettings;
    NavCrowdSettings crowdSettings;

    // Builds the mesh from the scene as it is now and puts every live agent on it. False (with an
    // error line when the scene has agents) when there is no mesh afterwards.
    bool rebuild(const std::string& sceneName = "");
    const NavMesh* mesh() const { return mesh_.get(); }
    NavMesh* mesh() { return mesh_.get(); }
    NavCrowd* crowd() { return crowd_.get(); }
    const std::string& lastError() const { return lastError_; }
    size_t agentCount() const { return agents_.size(); }

    // Asks for a rebuild before the next move (walkable ground came or went).
    void markStale() { stale_ = true; }
    bool isStale() const { return stale_; }

    // One move of every agent by dt seconds of game time; nothing at dt 0.
    void update(float dt);

    // The point of the walkable ground (a collider of a NavWalkable object) right below a point of
    // the mesh, which lies up to a cell height above it; the point itself where no such ground is
    // near (a walkable object without colliders, or no physics). `level`, when given, tells whether
    // ground was found there and faces straight up.
    glm::vec3 groundBelow(glm::vec3 onMesh, bool* level = nullptr) const;

    // The walkable ground and obstacles of the live scene, as the mesh builder takes them.
    static NavMeshInput gatherInput(const World& world);

    // Brings the mesh in line with where the marked obstacles stand now (see above); dt is the game
    // time since the last call, which counts towards an obstacle's rest. True when tiles changed.
    bool followObstacles(float dt = 0.0f);
    // How many times followObstacles has built tiles again since the service was made.
    int obstacleRebuilds() const { return obstacleRebuilds_; }

    static constexpr float kObstacleDrift = 0.05f;       // moves below this are never carved
    static constexpr float kObstacleStill = 0.001f;     // an obstacle moving less over the settle time rests
    static constexpr float kObstacleSettleTime = 0.5f;  // seconds at rest before a drift is carved

    // Engine side (NavAgent, NavObstacle).
    void agentActivated(NavAgent& agent);
    void agentLeft(NavAgent& agent);
    void obstacleActivated(NavObstacle& obstacle);
    void obstacleLeft(NavObstacle& obstacle);

  private:
    World& world_;
    struct FollowedObstacle {
        NavObstacle* component = nullptr;
        std::vector<NavBox> boxes;       // as last put into the mesh
        std::vector<NavObstacleId> ids;  // in the mesh, one per box
        std::vector<NavBox> seen;        // where it stood when it last moved
        float stillFor = 0.0f;           // game time since then
    };
    std::shared_ptr<NavMesh> mesh_;
    std::vector<FollowedObstacle> obstacles_;
    std::vector<NavBox> obstacleBoxes_;   // the obstacle walk's boxes of one obstacle, kept for reuse
    ClassMemo<bool> colliderClasses_;  // which component classes are solid colliders
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    std::string lastError_;
    bool stale_ = false;
    int obstacleRebuilds_ = 0;
};

// Provides the Navigation service, rebuilds it on each scene load and runs its frame phase.
Navigation& installNavigation(World& world);

}  // namespace wg
