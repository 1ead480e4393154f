#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"

class dtCrowd;
class dtNavMeshQuery;

namespace wg {

// A handle to a crowd agent; a removed agent's handle stays invalid even when its slot is reused.
struct NavAgentId {
    std::int32_t index = -1;
    std::uint32_t generation = 0;

    bool operator==(const NavAgentId&) const = default;
};

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;         // top speed, units per second
    float acceleration = 8.0f;  // units per second squared
};

// The most agents one crowd can hold (Detour keeps agent indices in 16 bits).
inline constexpr int kMaxCrowdAgents = 65535;

struct NavCrowdSettings {
    int maxAgents = 32;  // room at the start; the crowd doubles it as agents come, up to kMaxCrowdAgents
    float maxAgentRadius = 2.0f;  // agents wider than this are refused
};

// Why addAgent gave no agent.
enum class NavAddRefusal {
    None,
    BadSettings,   // a position or parameter that is not finite or out of range
    NoMeshNearby,  // nothing of the mesh lies near the position
    Full,          // kMaxCrowdAgents agents already
};

enum class NavAgentPathState {
    None,     // no destination
    Pending,  // destination set, the crowd is still planning (remaining distance is already known)
    Valid,    // following a path to the destination
    Partial,  // following a path to the reachable point nearest the destination
    Failed,   // no path could be planned
};

// Agents walking a navigation mesh, moved only by update() (and warp()). Calls with a stale
// or unknown id do nothing and read as defaults.
class NavCrowd {
  public:
    // Throws std::invalid_argument when the settings are unusable.
    explicit NavCrowd(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Placed at the nearest point on the mesh; the crowd grows when it is full. An invalid id (and
    // the reason in `refusal`) when the parameters are out of range, no mesh lies near the position
    // or kMaxCrowdAgents agents are there already.
    NavAgentId addAgent(glm::vec3 position, const NavAgentParams& params = {},
                        NavAddRefusal* refusal = nullptr);
    void removeAgent(NavAgentId id);
    bool isValid(NavAgentId id) const;
    int agentCount() const;
    int maxAgents() const;

    // Moves the agent to the nearest point on the mesh at once, keeping its destination.
    bool warp(NavAgentId id, glm::vec3 position);

    // Plans towards the nearest point on the mesh; false (and the old destination kept) when
    // no mesh lies near the target. Setting the same destination again costs nothing.
    bool setDestination(NavAgentId id, glm::vec3 target);
    void clearDestination(NavAgentId id);
    bool hasDestination(NavAgentId id) const;
    glm::vec3 destination(NavAgentId id) const;  // as placed on the mesh
    NavAgentPathState pathState(NavAgentId id) const;
    bool hasPath(NavAgentId id) const;  // Pending, Valid or Partial

    // A stopped agent keeps its destination and path but stands still until resumed.
    void setStopped(NavAgentId id, bool stopped);
    bool isStopped(NavAgentId id) const;

    // Within this distance along the path the agent brakes and holds, without being stopped.
    void setStoppingDistance(NavAgentId id, float distance);
    float stoppingDistance(NavAgentId id) const;

    void setSpeed(NavAgentId id, float speed);
    float speed(NavAgentId id) const;
    void setParams(NavAgentId id, const NavAgentParams& params);
    NavAgentParams params(NavAgentId id) const;

    void update(float dt);

    // After tiles were built again: every agent whose way (the polygons it stands on, walks through
    // or heads for) touched one of them is put back on the mesh and plans afresh; the others keep
    // their ways, which are still whole.
    void replanAfterMeshChange();

    glm::vec3 position(NavAgentId id) const;
    glm::vec3 velocity(NavAgentId id) const;

    // Length of the path from the agent to its destination, along the corners; 0 without a
    // destination, infinity when no path could be planned. Known as soon as the destination is set.
    float remainingDistance(NavAgentId id) const;
    // The agent's position followed by the path corners up to the destination.
    std::vector<glm::vec3> pathCorners(NavAgentId id) const;
    bool hasReachedDestination(NavAgentId id, float tolerance = 0.05f) const;

    const NavMesh& mesh() const { return *mesh_; }

  private:
    struct Slot;
    struct Plan;

    bool grow();
    Slot* slotOf(NavAgentId id);
    const Slot* slotOf(NavAgentId id) const;
    const Plan& planOf(const Slot& slot) const;
    bool planFromRoute(const Slot& slot) const;
    void planBySearch(const Slot& slot) const;
    void applyMotionLimit(const Slot& slot);
    void holdAgentsWithinStoppingDistance();

    std::shared_ptr<const NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<Slot> slots_;
    int agentCount_ = 0;
    unsigned frame_ = 0;  // updates so far, to share out work that is done every few frames
    // Room for the path searches behind remainingDistance and pathCorners, kept between them.
    struct SearchRoom;
    std::unique_ptr<SearchRoom> searchRoom_;
    float maxAgentRadius_ = 0.0f;
};

}  // namespace wg
