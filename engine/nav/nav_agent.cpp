/*
 * Ties a scene object to its agent in the crowd, copying state both ways around each crowd update.
 * Before the update, an object moved from outside warps its agent and changed settings are passed
 * on; afterwards the agent's position, brought down to the ground, and its heading go back to the
 * object. lastWritten_ links the two halves: an object found away from it was moved by someone
 * else. Destination and settings are kept here too, so they can be set before a crowd is attached
 * and survive a detach.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"

namespace wg {

namespace {
constexpr float kWarpTolerance = 1e-3f;
constexpr float kTurnMinSpeed = 0.1f;
constexpr float kGroundRecheckRise = 0.01f;
constexpr float kGroundRecheckWalk2 = 0.3f * 0.3f;
// On level ground the gap stays while the mesh keeps its height; looked up again after four cells.
constexpr float kLevelGroundRecheckWalk2 = 1.2f * 1.2f;
}  // namespace

// Without a crowd the target is only stored, unchecked, and attach() passes it on later.
bool NavAgent::setDestination(glm::vec3 target) {
    if (crowd_ && !crowd_->setDestination(id_, target)) return false;
    wanted_ = target;
    hasDestination_ = true;
    return true;
}

glm::vec3 NavAgent::destination() const {
    return crowd_ && hasDestination_ ? crowd_->destination(id_) : wanted_;
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    if (!crowd_) return std::numeric_limits<float>::infinity();
    return crowd_->remainingDistance(id_);
}

std::vector<glm::vec3> NavAgent::pathCorners() const {
    if (!crowd_) return {};
    return crowd_->pathCorners(id_);
}

NavPath NavAgent::calculatePath(glm::vec3 target) const {
    if (!crowd_) return {};
    return crowd_->mesh().findPath(crowd_->position(id_), target);
}

bool NavAgent::isOnNavMesh() const {
    return crowd_ && crowd_->isValid(id_);
}

glm::vec3 NavAgent::velocity() const {
    return crowd_ ? crowd_->velocity(id_) : glm::vec3(0.0f);
}

bool NavAgent::warp(glm::vec3 position) {
    if (!crowd_ || !crowd_->warp(id_, position)) return false;
    // Read back because the crowd moves the request to the nearest mesh point. lastWritten_ must
    // follow, or syncBeforeMove() would take this move for one from outside.
    lastOnMesh_ = crowd_->position(id_);
    standing_ = navigation_ ? navigation_->groundBelow(lastOnMesh_, &levelGround_) : lastOnMesh_;
    lastWritten_ = standing_;
    object().setPosition(lastWritten_);
    return true;
}

NavAddRefusal NavAgent::attach(Navigation& navigation, NavCrowd& crowd) {
    detach();
    NavAddRefusal refusal = NavAddRefusal::None;
    const NavAgentId id = crowd.addAgent(object().position(), params(), &refusal);
    // Set even when the crowd refuses the agent, so that leaveNavigation() still reports to the
    // service.
    navigation_ = &navigation;
    if (!crowd.isValid(id)) return refusal;
    crowd_ = &crowd;
    id_ = id;
    lastWritten_ = object().position();
    // NaN fails the distance test in writeAfterMove(), which forces a ground lookup on the first
    // write.
    lastOnMesh_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    appliedParams_ = params();
    appliedStopping_ = -1.0f;
    appliedStopped_ = false;
    applySettings();
    if (hasDestination_) crowd.setDestination(id_, wanted_);
    return NavAddRefusal::None;
}

void NavAgent::detach() {
    if (crowd_) crowd_->removeAgent(id_);
    crowd_ = nullptr;
    id_ = {};
}

void NavAgent::applySettings() {
    if (!crowd_) return;
    const NavAgentParams wantedParams = params();
    if (wantedParams.speed != appliedParams_.speed ||
        wantedParams.acceleration != appliedParams_.acceleration ||
        wantedParams.radius != appliedParams_.radius || wantedParams.height != appliedParams_.height) {
        crowd_->setParams(id_, wantedParams);
        appliedParams_ = wantedParams;
    }
    if (stoppingDistance != appliedStopping_) {
        crowd_->setStoppingDistance(id_, stoppingDistance);
        appliedStopping_ = stoppingDistance;
    }
    if (isStopped != appliedStopped_) {
        crowd_->setStopped(id_, isStopped);
        appliedStopped_ = isStopped;
    }
}

void NavAgent::syncBeforeMove() {
    if (!crowd_) return;
    const glm::vec3 now = object().position();
    // Compared with the last written position, not the crowd's, since the object's height differs
    // from the agent's on the mesh.
    if (glm::length(now - lastWritten_) > kWarpTolerance) {
        crowd_->warp(id_, now);
        lastWritten_ = now;
    }
    applySettings();
}

void NavAgent::writeAfterMove(float dt) {
    if (!crowd_) return;
    const glm::vec3 onMesh = crowd_->position(id_);
    // The mesh surface lies a little above the ground; stand on the ground itself. The gap changes
    // only where the mesh does, so it is looked up again after a change of height or a cell's walk
    // (four cells' on level ground, where a step the mesh does not show is the only change left).
    const glm::vec3 moved = onMesh - lastOnMesh_;
    const float recheckWalk2 = levelGround_ ? kLevelGroundRecheckWalk2 : kGroundRecheckWalk2;
    // Measured from the last lookup, so small steps add up: on sloping ground 0.2 walked gives
    // 0.04, below 0.09, and keeps the gap; 0.4 gives 0.16 and looks again.
    if (!(std::abs(moved.y) < kGroundRecheckRise && moved.x * moved.x + moved.z * moved.z < recheckWalk2)) {
        lastOnMesh_ = onMesh;
        standing_ = navigation_ ? navigation_->groundBelow(onMesh, &levelGround_) : onMesh;
    }
    // Only the height of the gap is applied: mesh 1.10 over ground 1.00 gives -0.10, so an agent
    // now at 1.105 is written at 1.005.
    lastWritten_ = onMesh + (standing_ - lastOnMesh_) * glm::vec3(0, 1, 0);
    SceneObject& self = object();
    self.setPosition(lastWritten_);
    if (!updateRotation) return;
    glm::vec3 v = crowd_->velocity(id_);
    v.y = 0.0f;
    // A nearly still agent keeps its facing; this also keeps a zero vector from normalize() below.
    if (glm::length(v) < kTurnMinSpeed) return;
    // Our forward is +Z; quatLookAt looks down -Z.
    const glm::quat facing = glm::quatLookAt(-glm::normalize(v), glm::vec3(0, 1, 0));
    const glm::quat current = self.rotation();
    const float angle = glm::angle(glm::normalize(current * glm::inverse(facing)));
    const float step = glm::radians(angularSpeed) * dt;
    // The share of the turn allowed this frame: 360 degrees per second over 0.02 s is 7.2, so with
    // 90 left t is 0.08. The tiny-angle case avoids dividing by almost zero.
    const float t = angle <= step || angle < 1e-4f ? 1.0f : step / angle;
    self.setRotation(glm::slerp(current, facing, t));
}

void NavAgent::activated() {
    if (World* w = world())
        if (Navigation* nav = w->service<Navigation>()) {
            navigation_ = nav;
            nav->agentActivated(*this);
        }
}

// Runs on deactivation and on destruction; a second call finds both pointers null and does
// nothing.
void NavAgent::leaveNavigation() {
    if (navigation_) navigation_->agentLeft(*this);
    detach();
    navigation_ = nullptr;
}

NavAgentParams NavAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    // The crowd rejects a whole parameter set whose speed is negative, so it is raised to 0 here.
    p.speed = speed < 0 ? 0 : speed;
    p.acceleration = acceleration;
    return p;
}

}  // namespace wg
