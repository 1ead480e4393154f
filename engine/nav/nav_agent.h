#pragma once
// NavAgent: a creature's agent on the scene's navigation mesh. Scripts set its destination and
// write speed, stoppingDistance and isStopped; the Navigation service applies them, moves the agent
// with the crowd once per frame (FramePhase::Navigation) and writes the object's position (and, with
// updateRotation, turns it along its motion). An object moved by its transform from outside (a
// teleport) is warped there before the next move. The object stands on the walkable ground itself,
// not on the mesh surface, which lies up to a cell height above it.
//
// The remaining distance is measured along the path, and it is known as soon as the destination is
// set, before the agent first moves. Without a destination it reads 0; with a destination that no
// path reaches, or before the scene has a navigation mesh, it reads infinity.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_crowd.h"
#include "engine/reflect/describe.h"

namespace wg {

class Navigation;

class NavAgent : public Component {
  public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;
    bool updateRotation = true;
    float angularSpeed = 360.0f;  // degrees per second, when updateRotation

    static void describe(Describe<NavAgent>& d) {
        d.field("speed", &NavAgent::speed);
        d.field("acceleration", &NavAgent::acceleration);
        d.field("stoppingDistance", &NavAgent::stoppingDistance);
        d.field("radius", &NavAgent::radius);
        d.field("height", &NavAgent::height);
        d.field("isStopped", &NavAgent::isStopped);
        d.field("updateRotation", &NavAgent::updateRotation);
        d.field("angularSpeed", &NavAgent::angularSpeed);
    }

    // False when no navigation mesh lies near the target (the old destination is kept).
    bool setDestination(glm::vec3 target);
    bool hasDestination() const { return hasDestination_; }
    glm::vec3 destination() const;
    float remainingDistance() const;
    // The agent's position followed by the corners of its path up to the destination.
    std::vector<glm::vec3> pathCorners() const;
    // A path query from the agent to any point, without changing the destination.
    NavPath calculatePath(glm::vec3 target) const;
    bool isOnNavMesh() const;
    glm::vec3 velocity() const;
    bool warp(glm::vec3 position);

    // Engine side (Navigation).
    // Why the crowd refused the agent, or None when it is on the mesh.
    NavAddRefusal attach(Navigation& navigation, NavCrowd& crowd);
    void detach();
    void applySettings();
    void syncBeforeMove();
    void writeAfterMove(float dt);
    NavAgentId id() const { return id_; }

    void onDestroy() override { leaveNavigation(); }

  protected:
    void activated() override;
    void deactivated() override { leaveNavigation(); }

  private:
    NavAgentParams params() const;
    void leaveNavigation();

    Navigation* navigation_ = nullptr;
    NavCrowd* crowd_ = nullptr;
    NavAgentId id_;
    glm::vec3 wanted_{0.0f};
    bool hasDestination_ = false;
    glm::vec3 lastWritten_{0.0f};
    glm::vec3 lastOnMesh_{0.0f};  // the crowd's position when the ground below was last looked up
    glm::vec3 standing_{0.0f};    // that position brought down onto the ground
    bool levelGround_ = false;    // the ground found there faces straight up
    // What the crowd was last given, so that only changes are passed on.
    NavAgentParams appliedParams_;
    float appliedStopping_ = -1.0f;
    bool appliedStopped_ = false;
};

}  // namespace wg
