#include "engine/nav/nav_crowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/nav/nav_corridor_stretch.h"
#include "engine/nav/nav_mesh_impl.h"

namespace wg {
namespace {

// Targets that drift less than this per call slide the end of the path instead of planning anew.
constexpr float kRetargetSlideDistance = 2.0f;
constexpr float kSameTargetDistance = 1e-4f;
constexpr float kHoldReleaseMargin = 0.1f;
constexpr float kHoldInside = 0.1f;
constexpr float kRestSpeed =
    0.05f;  // slower than this counts as standing  // how far inside the stopping distance a held agent aims
constexpr unsigned char kAvoidanceType = 0;
// Each agent casts the crowd's ray for a shortcut past its next corner every this many frames
// (a share of the agents each frame): a shortcut is taken at most that many frames later.
constexpr unsigned kShortcutEvery = 3;

bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool paramsUsable(const NavAgentParams& p, float maxRadius) {
    return std::isfinite(p.radius) && p.radius > 0.0f && p.radius <= maxRadius && std::isfinite(p.height) &&
           p.height > 0.0f && std::isfinite(p.speed) && p.speed >= 0.0f && std::isfinite(p.acceleration) &&
           p.acceleration >= 0.0f;
}

float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

void zeroMotion(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
}

// Path length through the corners the crowd steered by in its last update. Exact when those
// corners reach the end of the path, otherwise a lower bound.
float cornerDistance(const dtCrowdAgent& agent, bool& exact) {
    exact = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    float distance = 0.0f;
    const float* from = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        distance += dtVdist(from, &agent.cornerVerts[i * 3]);
        from = &agent.cornerVerts[i * 3];
    }
    return distance;
}

// True when the crowd will steer the agent at no velocity at all this update: it is held to a top
// speed of 0 (stopped, or holding within its stopping distance), which scales its steering and its
// separation to nothing, or it has no target and no desired velocity left, which the crowd does not
// steer. Every velocity the avoidance would sample for such an agent is the zero velocity (its
// pattern is laid along a desired velocity of 0), so the sampling, about the dearest part of the
// update in a throng, is left out and the crowd takes the desired velocity, 0, as it is.
bool wantsNoVelocity(const dtCrowdAgent& agent) {
    if (agent.params.maxSpeed <= 0.0f && agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY) return true;
    return agent.targetState == DT_CROWDAGENT_TARGET_NONE && agent.dvel[0] == 0.0f && agent.dvel[1] == 0.0f &&
           agent.dvel[2] == 0.0f;
}

// True when no other agent stood within the agent's collision range at the last update. Left with
// only the walls to avoid, it takes its desired velocity as it is: its corridor already keeps it a
// radius off them (the mesh is eroded by the agent radius) and the crowd slides it along them. An
// agent that comes into range is avoided from the next update on.
bool hasNoOneToAvoid(const dtCrowdAgent& agent) {
    return agent.nneis == 0;
}

// The crowd's corridors hold this many polygons.
constexpr int kCorridorPolygons = 256;

// The crowd would search in slices spread over many frames, a few agents at a time; searching
// here at once lets every agent set off on its whole path and know its remaining distance.
bool planCorridor(dtCrowdAgent& agent, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                  dtPolyRef targetRef, glm::vec3 target) {
    const dtPolyRef start = agent.corridor.getFirstPoly();
    if (start == 0) return false;
    dtPolyRef path[kCorridorPolygons];
    int count = 0;
    if (dtStatusFailed(query.findPath(start, targetRef, agent.npos, asFloats(target), &filter, path, &count,
                                      kCorridorPolygons)) ||
        count == 0)
        return false;
    glm::vec3 end = target;
    const bool partial = path[count - 1] != targetRef;
    if (partial) query.closestPointOnPoly(path[count - 1], asFloats(target), asFloats(end), nullptr);
    agent.corridor.setCorridor(asFloats(end), path, count);
    agent.boundary.reset();
    agent.partial = partial;
    agent.targetRef = targetRef;
    dtVcopy(agent.targetPos, asFloats(target));
    agent.targetPathqRef = DT_PATHQ_INVALID;
    agent.targetReplan = false;
    agent.targetReplanTime = 0.0f;
    agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    return true;
}

}  // namespace

struct NavCrowd::Plan {
    bool valid = false;  // corners and distance hold for the agent's current position
    std::vector<glm::vec3> corners;
    float distance = 0.0f;
    // The crowd's steering corners are fresh once it has updated since the path changed.
    bool crowdCornersFresh = false;
    // The whole path as last searched; while the crowd's next corners still lie on it, the rest of
    // the way is read from here instead of being searched again every frame.
    std::vector<glm::vec3> route;
    std::vector<float> routeRemaining;  // from each route corner to the end
    glm::vec3 routeTarget{0.0f};
    dtPolyRef routeLastPoly = 0;
    size_t routeCursor = 0;

    void forget() {
        valid = false;
        crowdCornersFresh = false;
        route.clear();
    }
};

struct NavCrowd::Slot {
    int index = 0;
    std::uint32_t generation = 0;
    bool active = false;
    NavAgentParams params;
    bool stopped = false;
    bool holding = false;
    float holdReleaseDistance = 0.0f;
    float stoppingDistance = 0.0f;
    bool hasDestination = false;
    glm::vec3 destination{0.0f};
    dtPolyRef destinationRef = 0;
    // The target last asked for, as given: asked for again on the same mesh, it changes nothing and
    // needs no search for the nearest point. Forgotten when tiles are built again.
    glm::vec3 asked{0.0f};
    bool askedKnown = false;
    // The rest of the way while the crowd walks only its first stretch.
    CorridorStretch stretch;
    // Cached until the agent moves or its destination changes.
    mutable Plan plan;
};

// Kept at full size, so that a search does not clear a fresh buffer each time.
struct NavCrowd::SearchRoom {
    std::vector<dtPolyRef> polys;
    std::vector<glm::vec3> corners;
};

namespace {

dtCrowd* makeDetourCrowd(int capacity, float maxAgentRadius, dtNavMesh* mesh, const dtQueryFilter& filter) {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, maxAgentRadius, mesh)) {
        dtFreeCrowd(crowd);
        return nullptr;
    }
    *crowd->getEditableFilter(0) = filter;
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(kAvoidanceType);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(kAvoidanceType, &avoidance);
    return crowd;
}

// Moves an agent's whole walking state into a slot of another crowd.
void copyAgentState(const dtCrowdAgent& from, dtCrowdAgent& to) {
    to.corridor.reset(from.corridor.getFirstPoly(), from.npos);
    if (from.corridor.getPathCount() > 0)
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                                from.corridor.getPathCount());
    to.boundary.reset();
    to.state = from.state;
    to.partial = from.partial;
    to.topologyOptTime = from.topologyOptTime;
    to.desiredSpeed = from.desiredSpeed;
    dtVcopy(to.npos, from.npos);
    dtVcopy(to.vel, from.vel);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    dtVset(to.disp, 0, 0, 0);
    to.ncorners = 0;
    to.nneis = 0;
    to.targetState = from.targetState;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
    to.targetPathqRef = DT_PATHQ_INVALID;
}

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& settings)
    : mesh_(std::move(mesh)), searchRoom_(std::make_unique<SearchRoom>()) {
    if (!mesh_) throw std::invalid_argument("navigation crowd: no navigation mesh given");
    if (settings.maxAgents < 1 || settings.maxAgents > kMaxCrowdAgents)
        throw std::invalid_argument("navigation crowd: maxAgents must lie between 1 and " +
                                    std::to_string(kMaxCrowdAgents) + " (got " +
                                    std::to_string(settings.maxAgents) + ")");
    if (!std::isfinite(settings.maxAgentRadius) || settings.maxAgentRadius <= 0.0f)
        throw std::invalid_argument("navigation crowd: maxAgentRadius must be a positive number");
    dtNavMesh* detourMesh = mesh_->impl_->detourMesh;
    crowd_ = makeDetourCrowd(settings.maxAgents, settings.maxAgentRadius, detourMesh, mesh_->impl_->filter);
    query_ = dtAllocNavMeshQuery();
    if (!crowd_ || !query_ || dtStatusFailed(query_->init(detourMesh, kMaxQueryNodes))) {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        throw std::runtime_error("navigation crowd: out of memory for " + std::to_string(settings.maxAgents) +
                                 " agents");
    }
    maxAgentRadius_ = settings.maxAgentRadius;
    slots_.resize(settings.maxAgents);
    for (int i = 0; i < settings.maxAgents; ++i) slots_[i].index = i;
}

bool NavCrowd::grow() {
    const int old = maxAgents();
    if (old >= kMaxCrowdAgents) return false;
    const int capacity = std::min(kMaxCrowdAgents, old * 2);
    dtCrowd* bigger =
        makeDetourCrowd(capacity, maxAgentRadius_, mesh_->impl_->detourMesh, mesh_->impl_->filter);
    if (!bigger) return false;
    // Detour hands out the first free index, so adding in order keeps every agent's index (and so
    // every handle); free slots are filled for the while and emptied again.
    for (int i = 0; i < old; ++i) {
        const dtCrowdAgent& from = *crowd_->getAgent(i);
        const int index = bigger->addAgent(from.npos, &from.params);
        if (index != i) {
            dtFreeCrowd(bigger);
            return false;
        }
        if (slots_[i].active) copyAgentState(from, *bigger->getEditableAgent(i));
    }
    for (int i = 0; i < old; ++i)
        if (!slots_[i].active) bigger->removeAgent(i);
    dtFreeCrowd(crowd_);
    crowd_ = bigger;
    slots_.resize(capacity);
    for (int i = old; i < capacity; ++i) slots_[i].index = i;
    for (Slot& slot : slots_) slot.plan.crowdCornersFresh = false;
    return true;
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

NavCrowd::Slot* NavCrowd::slotOf(NavAgentId id) {
    return const_cast<Slot*>(static_cast<const NavCrowd*>(this)->slotOf(id));
}

const NavCrowd::Slot* NavCrowd::slotOf(NavAgentId id) const {
    if (id.index < 0 || id.index >= static_cast<int>(slots_.size())) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.active && slot.generation == id.generation ? &slot : nullptr;
}

bool NavCrowd::isValid(NavAgentId id) const {
    return slotOf(id) != nullptr;
}
int NavCrowd::agentCount() const {
    return agentCount_;
}
int NavCrowd::maxAgents() const {
    return static_cast<int>(slots_.size());
}

void NavCrowd::applyMotionLimit(const Slot& slot) {
    dtCrowdAgentParams p{};
    p.radius = slot.params.radius;
    p.height = slot.params.height;
    p.maxAcceleration = slot.params.acceleration;
    p.maxSpeed = (slot.stopped || slot.holding) ? 0.0f : slot.params.speed;
    p.collisionQueryRange = slot.params.radius * 8.0f;
    p.pathOptimizationRange = slot.params.radius * 20.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = kAvoidanceType;
    p.queryFilterType = 0;
    crowd_->updateAgentParameters(slot.index, &p);
}

NavAgentId NavCrowd::addAgent(glm::vec3 position, const NavAgentParams& params, NavAddRefusal* refusal) {
    const auto refuse = [refusal](NavAddRefusal why) {
        if (refusal) *refusal = why;
        return NavAgentId{};
    };
    if (refusal) *refusal = NavAddRefusal::None;
    if (!isFinite(position) || !paramsUsable(params, maxAgentRadius_))
        return refuse(NavAddRefusal::BadSettings);
    dtPolyRef ref = 0;
    glm::vec3 nearest = position;
    query_->findNearestPoly(asFloats(position), crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                            asFloats(nearest));
    if (ref == 0) return refuse(NavAddRefusal::NoMeshNearby);
    if (agentCount_ >= maxAgents() && !grow()) return refuse(NavAddRefusal::Full);
    dtCrowdAgentParams placeholder{};
    placeholder.radius = params.radius;
    placeholder.height = params.height;
    const int index = crowd_->addAgent(asFloats(nearest), &placeholder);
    if (index < 0) return refuse(NavAddRefusal::Full);
    Slot& slot = slots_[index];
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.index = index;
    slot.generation = generation;
    slot.active = true;
    slot.params = params;
    applyMotionLimit(slot);
    ++agentCount_;
    return {index, generation};
}

void NavCrowd::removeAgent(NavAgentId id) {
    Slot* slot = slotOf(id);
    if (!slot) return;
    crowd_->removeAgent(slot->index);
    slot->active = false;
    ++slot->generation;
    --agentCount_;
}

bool NavCrowd::warp(NavAgentId id, glm::vec3 position) {
    Slot* slot = slotOf(id);
    if (!slot || !isFinite(position)) return false;
    dtPolyRef ref = 0;
    glm::vec3 nearest = position;
    query_->findNearestPoly(asFloats(position), crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                            asFloats(nearest));
    if (ref == 0) return false;
    // The same reset the crowd gives a newly added agent, without giving up the slot.
    dtCrowdAgent& agent = *crowd_->getEditableAgent(slot->index);
    agent.corridor.reset(ref, asFloats(nearest));
    slot->stretch.drop();
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.targetReplanTime = 0.0f;
    agent.nneis = 0;
    agent.ncorners = 0;
    zeroMotion(agent);
    dtVset(agent.disp, 0, 0, 0);
    dtVcopy(agent.npos, asFloats(nearest));
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    slot->holding = false;
    slot->plan.forget();
    applyMotionLimit(*slot);
    if (slot->hasDestination) {
        if (planCorridor(agent, *query_, *crowd_->getFilter(0), slot->destinationRef, slot->destination))
            slot->stretch.handOver(agent, *query_);
        else
            crowd_->requestMoveTarget(slot->index, slot->destinationRef, asFloats(slot->destination));
    }
    return true;
}

bool NavCrowd::setDestination(NavAgentId id, glm::vec3 target) {
    Slot* slot = slotOf(id);
    if (!slot || !isFinite(target)) return false;
    if (slot->askedKnown && slot->hasDestination && target == slot->asked &&
        crowd_->getAgent(slot->index)->targetState != DT_CROWDAGENT_TARGET_FAILED)
        return true;
    dtPolyRef ref = 0;
    glm::vec3 nearest = target;
    query_->findNearestPoly(asFloats(target), crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                            asFloats(nearest));
    if (ref == 0) return false;
    dtCrowdAgent& agent = *crowd_->getEditableAgent(slot->index);
    const float shift = glm::distance(nearest, slot->destination);
    if (slot->hasDestination && agent.targetState != DT_CROWDAGENT_TARGET_FAILED &&
        ref == slot->destinationRef && shift < kSameTargetDistance)
        return true;

    // The path is slid or planned anew as a whole.
    slot->stretch.takeBack(agent);
    bool slid = false;
    if (slot->hasDestination && agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
        shift <= kRetargetSlideDistance &&
        agent.corridor.moveTargetPosition(asFloats(nearest), query_, crowd_->getFilter(0)) &&
        horizontalDistance(toVec3(agent.corridor.getTarget()), nearest) < 1e-3f) {
        std::vector<dtPolyRef> path(agent.corridor.getPath(),
                                    agent.corridor.getPath() + agent.corridor.getPathCount());
        agent.corridor.setCorridor(asFloats(nearest), path.data(), static_cast<int>(path.size()));
        dtVcopy(agent.targetPos, asFloats(nearest));
        agent.targetRef = agent.corridor.getLastPoly();
        slid = agent.targetRef == ref;
    }
    const bool planned = slid || planCorridor(agent, *query_, *crowd_->getFilter(0), ref, nearest);
    if (!planned && !crowd_->requestMoveTarget(slot->index, ref, asFloats(nearest))) return false;
    if (planned) slot->stretch.handOver(agent, *query_);
    slot->hasDestination = true;
    slot->destination = nearest;
    slot->destinationRef = ref;
    slot->asked = target;
    slot->askedKnown = true;
    slot->plan.forget();
    return true;
}

void NavCrowd::clearDestination(NavAgentId id) {
    Slot* slot = slotOf(id);
    if (!slot) return;
    crowd_->resetMoveTarget(slot->index);
    slot->stretch.drop();
    slot->askedKnown = false;
    slot->hasDestination = false;
    slot->holding = false;
    slot->plan.forget();
    applyMotionLimit(*slot);
}

bool NavCrowd::hasDestination(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot && slot->hasDestination;
}

glm::vec3 NavCrowd::destination(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? slot->destination : glm::vec3(0.0f);
}

NavAgentPathState NavCrowd::pathState(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    if (!slot || !slot->hasDestination) return NavAgentPathState::None;
    const dtCrowdAgent& agent = *crowd_->getAgent(slot->index);
    switch (agent.targetState) {
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavAgentPathState::Failed;
        case DT_CROWDAGENT_TARGET_VALID:
            return slot->stretch.lastPoly(agent) == slot->destinationRef ? NavAgentPathState::Valid
                                                                         : NavAgentPathState::Partial;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return NavAgentPathState::Pending;
        default:
            return NavAgentPathState::None;
    }
}

bool NavCrowd::hasPath(NavAgentId id) const {
    const NavAgentPathState state = pathState(id);
    return state == NavAgentPathState::Pending || state == NavAgentPathState::Valid ||
           state == NavAgentPathState::Partial;
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    Slot* slot = slotOf(id);
    if (!slot || slot->stopped == stopped) return;
    slot->stopped = stopped;
    if (stopped) zeroMotion(*crowd_->getEditableAgent(slot->index));
    applyMotionLimit(*slot);
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot && slot->stopped;
}

void NavCrowd::setStoppingDistance(NavAgentId id, float distance) {
    Slot* slot = slotOf(id);
    if (!slot || !std::isfinite(distance)) return;
    slot->stoppingDistance = std::max(0.0f, distance);
}

float NavCrowd::stoppingDistance(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? slot->stoppingDistance : 0.0f;
}

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    Slot* slot = slotOf(id);
    if (!slot || !std::isfinite(speed)) return;
    slot->params.speed = std::max(0.0f, speed);
    applyMotionLimit(*slot);
}

float NavCrowd::speed(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? slot->params.speed : 0.0f;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    Slot* slot = slotOf(id);
    if (!slot || !paramsUsable(params, maxAgentRadius_)) return;
    slot->params = params;
    applyMotionLimit(*slot);
}

NavAgentParams NavCrowd::params(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? slot->params : NavAgentParams{};
}

glm::vec3 NavCrowd::position(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? toVec3(crowd_->getAgent(slot->index)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::velocity(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? toVec3(crowd_->getAgent(slot->index)->vel) : glm::vec3(0.0f);
}

namespace {

bool samePoint(const float* a, glm::vec3 b) {
    return std::abs(a[0] - b.x) < 1e-4f && std::abs(a[1] - b.y) < 1e-4f && std::abs(a[2] - b.z) < 1e-4f;
}

}  // namespace

bool NavCrowd::planFromRoute(const Slot& slot) const {
    Plan& plan = slot.plan;
    const dtCrowdAgent& agent = *crowd_->getAgent(slot.index);
    if (!plan.crowdCornersFresh || agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.ncorners == 0)
        return false;
    const int last = agent.ncorners - 1;
    plan.corners.assign(1, toVec3(agent.npos));
    for (int i = 0; i < agent.ncorners; ++i) plan.corners.push_back(toVec3(&agent.cornerVerts[i * 3]));
    // The end of a stretch is a corner of the way, found on the route below.
    if ((agent.cornerFlags[last] & DT_STRAIGHTPATH_END) && !slot.stretch.active()) {
        plan.distance = polylineLength(plan.corners);
        return true;
    }
    if (plan.route.empty() || plan.routeLastPoly != slot.stretch.lastPoly(agent) ||
        !samePoint(asFloats(slot.stretch.end(agent)), plan.routeTarget))
        return false;
    const float* lastCorner = &agent.cornerVerts[last * 3];
    for (size_t j = plan.routeCursor; j < plan.route.size(); ++j) {
        if (!samePoint(lastCorner, plan.route[j])) continue;
        plan.routeCursor = j;
        plan.distance = polylineLength(plan.corners) + plan.routeRemaining[j];
        plan.corners.insert(plan.corners.end(), plan.route.begin() + j + 1, plan.route.end());
        return true;
    }
    return false;
}

void NavCrowd::planBySearch(const Slot& slot) const {
    Plan& plan = slot.plan;
    const dtCrowdAgent& agent = *crowd_->getAgent(slot.index);
    const glm::vec3 position = toVec3(agent.npos);
    const auto unreachable = [&] {
        plan.corners.assign(1, position);
        plan.distance = std::numeric_limits<float>::infinity();
    };
    const dtQueryFilter* filter = crowd_->getFilter(0);
    int polyCount = 0;
    const dtPolyRef* polys = slot.stretch.wholeWay(agent, polyCount);
    glm::vec3 end = slot.stretch.end(agent);
    // While the crowd is still planning, the path is searched here so that the distance is known.
    std::vector<dtPolyRef>& searched = searchRoom_->polys;
    const bool following = agent.targetState == DT_CROWDAGENT_TARGET_VALID;
    if (!following) {
        searched.resize(kMaxPathPolygons);
        end = slot.destination;
        if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED || agent.corridor.getFirstPoly() == 0 ||
            dtStatusFailed(query_->findPath(agent.corridor.getFirstPoly(), slot.destinationRef, agent.npos,
                                            asFloats(end), filter, searched.data(), &polyCount,
                                            kMaxPathPolygons)) ||
            polyCount == 0)
            return unreachable();
        if (searched[polyCount - 1] != slot.destinationRef)
            query_->closestPointOnPoly(searched[polyCount - 1], asFloats(slot.destination), asFloats(end),
                                       nullptr);
        polys = searched.data();
    }
    // Searched into the kept room: sizing the plan's own corners up to it cleared 12 KB a search.
    std::vector<glm::vec3>& found = searchRoom_->corners;
    found.resize(kMaxPathPolygons);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(agent.npos, asFloats(end), polys, polyCount,
                                                asFloats(found[0]), nullptr, nullptr, &cornerCount,
                                                kMaxPathPolygons)) ||
        cornerCount == 0)
        return unreachable();
    plan.corners.assign(found.begin(), found.begin() + cornerCount);
    plan.distance = polylineLength(plan.corners);
    plan.route.clear();
    if (!following) return;
    plan.route = plan.corners;
    plan.routeRemaining.assign(plan.route.size(), 0.0f);
    for (size_t i = plan.route.size() - 1; i-- > 0;)
        plan.routeRemaining[i] = plan.routeRemaining[i + 1] + glm::distance(plan.route[i], plan.route[i + 1]);
    plan.routeTarget = end;
    plan.routeLastPoly = slot.stretch.lastPoly(agent);
    plan.routeCursor = 0;
}

const NavCrowd::Plan& NavCrowd::planOf(const Slot& slot) const {
    Plan& plan = slot.plan;
    if (plan.valid) return plan;
    plan.valid = true;
    if (!slot.hasDestination) {
        plan.corners.assign(1, toVec3(crowd_->getAgent(slot.index)->npos));
        plan.distance = 0.0f;
    } else if (!planFromRoute(slot)) {
        planBySearch(slot);
    }
    return plan;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? planOf(*slot).distance : 0.0f;
}

std::vector<glm::vec3> NavCrowd::pathCorners(NavAgentId id) const {
    const Slot* slot = slotOf(id);
    return slot ? planOf(*slot).corners : std::vector<glm::vec3>{};
}

bool NavCrowd::hasReachedDestination(NavAgentId id, float tolerance) const {
    const NavAgentPathState state = pathState(id);
    if (state != NavAgentPathState::Valid && state != NavAgentPathState::Pending) return false;
    return remainingDistance(id) <= tolerance;
}

void NavCrowd::holdAgentsWithinStoppingDistance() {
    for (Slot& slot : slots_) {
        if (!slot.active || slot.stopped || !slot.hasDestination || slot.stoppingDistance <= 0.0f) {
            if (slot.holding) {
                slot.holding = false;
                applyMotionLimit(slot);
            }
            continue;
        }
        const dtCrowdAgent& agent = *crowd_->getAgent(slot.index);
        const float speed = dtVlen(agent.vel);
        const float braking =
            slot.params.acceleration > 0.0f ? speed * speed / (2.0f * slot.params.acceleration) : 0.0f;
        // Aimed a little inside the stopping distance, so that a held agent reads as arrived
        // (remaining <= stopping) despite the last step's overshoot of the brake point.
        const float aim = slot.stoppingDistance - std::min(kHoldInside, slot.stoppingDistance * 0.5f);
        const float holdDistance = slot.holding ? slot.holdReleaseDistance : aim + braking;
        // The corners from the last step settle most agents without a path search.
        bool exact = false;
        float remaining =
            agent.targetState == DT_CROWDAGENT_TARGET_VALID ? cornerDistance(agent, exact) : 0.0f;
        exact = exact && !slot.stretch.active();  // a stretch ends short of the destination
        if (!exact && remaining <= holdDistance) remaining = planOf(slot).distance;
        bool hold = remaining <= holdDistance;
        // Braking began early (the stopping distance grew while it ran) and it came to rest short
        // of the stopping distance: let it creep in.
        if (hold && slot.holding && speed < kRestSpeed && remaining > slot.stoppingDistance) hold = false;
        if (hold && !slot.holding) slot.holdReleaseDistance = aim + braking + kHoldReleaseMargin;
        if (hold != slot.holding) {
            slot.holding = hold;
            applyMotionLimit(slot);
        }
    }
}

// True when every polygon the agent stands on, walks through or heads for is still in the mesh: tiles
// built again give their polygons new references, so an untouched way keeps all of its own.
bool wayUntouched(const dtCrowdAgent& agent, const CorridorStretch& stretch, const dtNavMeshQuery& query,
                  const dtQueryFilter& filter, dtPolyRef destination, bool hasDestination) {
    if (hasDestination && !query.isValidPolyRef(destination, &filter)) return false;
    if (!stretch.restValid(query, filter)) return false;
    const dtPolyRef* path = agent.corridor.getPath();
    for (int i = 0; i < agent.corridor.getPathCount(); ++i)
        if (!query.isValidPolyRef(path[i], &filter)) return false;
    return agent.corridor.getPathCount() > 0;
}

void NavCrowd::replanAfterMeshChange() {
    for (Slot& slot : slots_) {
        if (!slot.active) continue;
        slot.askedKnown = false;  // the nearest point of the mesh may lie elsewhere now
        dtCrowdAgent& agent = *crowd_->getEditableAgent(slot.index);
        if (wayUntouched(agent, slot.stretch, *query_, *crowd_->getFilter(0), slot.destinationRef,
                         slot.hasDestination))
            continue;
        slot.plan.forget();
        slot.stretch.dropAndCutLater(slot.index);
        dtPolyRef ref = 0;
        glm::vec3 nearest = toVec3(agent.npos);
        query_->findNearestPoly(agent.npos, crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                                asFloats(nearest));
        if (ref == 0) continue;  // the crowd finds the agent off the mesh and says so
        agent.corridor.reset(ref, asFloats(nearest));
        agent.boundary.reset();
        agent.ncorners = 0;
        agent.topologyOptTime = 0.0f;
        dtVcopy(agent.npos, asFloats(nearest));
        agent.state = DT_CROWDAGENT_STATE_WALKING;
        if (!slot.hasDestination) continue;
        dtPolyRef targetRef = 0;
        glm::vec3 target = slot.destination;
        query_->findNearestPoly(asFloats(slot.destination), crowd_->getQueryHalfExtents(),
                                crowd_->getFilter(0), &targetRef, asFloats(target));
        if (targetRef == 0) continue;
        slot.destinationRef = targetRef;
        slot.destination = target;
        if (!planCorridor(agent, *query_, *crowd_->getFilter(0), targetRef, target))
            crowd_->requestMoveTarget(slot.index, targetRef, asFloats(target));
    }
}

void NavCrowd::update(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    holdAgentsWithinStoppingDistance();
    ++frame_;
    for (Slot& slot : slots_) {
        if (!slot.active) continue;
        dtCrowdAgent& agent = *crowd_->getEditableAgent(slot.index);
        if (slot.hasDestination) slot.stretch.beforeUpdate(agent, *query_);
        if ((frame_ + static_cast<unsigned>(slot.index)) % kShortcutEvery == 0)
            agent.params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            agent.params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
        if (wantsNoVelocity(agent) || hasNoOneToAvoid(agent))
            agent.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        else
            agent.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    crowd_->update(dt, nullptr);
    for (Slot& slot : slots_) {
        slot.plan.valid = false;
        slot.plan.crowdCornersFresh = true;
    }
}

}  // namespace wg
