#pragma once
// Navigation: the world service that owns the scene's navigation mesh and crowd. It builds the mesh
// each time a scene loads, from every object of the scene (inactive ones too, since levels are
// switched on after the load): the colliders of objects marked NavWalkable are ground, the other
// solid colliders without a RigidBody, character mover or NavAgent are obstacles carved out of it.
// Boxes are taken as they are; spheres and capsules as their bounding boxes.
//
// A scene with agents and no walkable ground logs an error naming the scene and leaves the agents
// where they are. installNavigation provides the service and moves the agents in
// FramePhase::Navigation.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace wg {

class NavAgent;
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
    NavCrowd* crowd() { return crowd_.get(); }
    const std::string& lastError() const { return lastError_; }
    size_t agentCount() const { return agents_.size(); }

    // One move of every agent by dt seconds of game time; nothing at dt 0.
    void update(float dt);

    // The walkable ground and obstacles of the scene, as the mesh builder takes them.
    static NavMeshInput gatherInput(const World& world);

    // Engine side (NavAgent).
    void agentActivated(NavAgent& agent);
    void agentLeft(NavAgent& agent);

  private:
    World& world_;
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    std::string lastError_;
};

// Provides the Navigation service, rebuilds it on each scene load and runs its frame phase.
Navigation& installNavigation(World& world);

}  // namespace wg
