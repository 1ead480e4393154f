#include "engine/nav/nav_corridor_stretch.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

#include "engine/nav/nav_mesh_impl.h"

namespace wg {
namespace {

// The crowd's corridors hold this many polygons.
constexpr int kCorridorCapacity = 256;
// Corners looked at when cutting: the start and up to seven corners ahead.
constexpr int kLookVertices = 8;
// The stretch ends at the second corner ahead or a later one, never the next: the crowd steers
// by the next corner and the one after it.
constexpr int kFirstStretchCorner = 2;
// ...and at least this far away, so that a stretch lasts a while.
constexpr float kStretchMinDistance = 6.0f;
// Shorter corridors, or fewer polygons left after the cut, are not worth cutting.
constexpr int kMinCorridorToCut = 8;
constexpr int kMinPolygonsAhead = 4;
// A whole corridor this long that could not be cut is looked at again every so many frames.
constexpr int kLongCorridor = 16;
constexpr int kRetryFrames = 30;
// The crowd replans a way whose corridor ends short of its target within this many polygons.
constexpr int kCrowdReplanLookahead = 10;

float horizontalDistance(const float* a, const float* b) {
    return dtVdist2D(a, b);
}

// The next stretch is handed over before the agent comes this near the end of this one: well
// outside the distance at which the crowd brakes for the end of a path (twice the radius).
float nearEnd(const dtCrowdAgent& agent) {
    return 2.0f * agent.params.radius + 1.0f;
}

}  // namespace

dtPolyRef CorridorStretch::lastPoly(const dtCrowdAgent& agent) const {
    return active() ? ahead_.back() : agent.corridor.getLastPoly();
}

glm::vec3 CorridorStretch::end(const dtCrowdAgent& agent) const {
    return active() ? end_ : toVec3(agent.corridor.getTarget());
}

const dtPolyRef* CorridorStretch::wholeWay(const dtCrowdAgent& agent, int& count) const {
    if (!active()) {
        count = agent.corridor.getPathCount();
        return agent.corridor.getPath();
    }
    whole_.assign(agent.corridor.getPath(), agent.corridor.getPath() + agent.corridor.getPathCount());
    whole_.insert(whole_.end(), ahead_.begin(), ahead_.end());
    count = static_cast<int>(whole_.size());
    return whole_.data();
}

bool CorridorStretch::restValid(const dtNavMeshQuery& query, const dtQueryFilter& filter) const {
    return std::all_of(ahead_.begin(), ahead_.end(),
                       [&](dtPolyRef ref) { return query.isValidPolyRef(ref, &filter); });
}

void CorridorStretch::handOver(dtCrowdAgent& agent, const dtNavMeshQuery& query) {
    ahead_.clear();
    const int count = agent.corridor.getPathCount();
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || count < kMinCorridorToCut) return;
    const dtPolyRef* path = agent.corridor.getPath();
    float verts[kLookVertices * 3];
    unsigned char flags[kLookVertices];
    dtPolyRef refs[kLookVertices];
    int found = 0;
    if (dtStatusFailed(query.findStraightPath(agent.npos, agent.corridor.getTarget(), path, count, verts,
                                              flags, refs, &found, kLookVertices)))
        return;
    const float minDistance = std::max(kStretchMinDistance, 2.0f * nearEnd(agent));
    for (int i = kFirstStretchCorner; i < found; ++i) {
        if (flags[i] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return;
        const float* corner = &verts[i * 3];
        if (horizontalDistance(agent.npos, corner) < minDistance) continue;
        // A corner lies on the portal into the polygon given with it; the stretch ends there.
        const int last = static_cast<int>(std::find(path + 1, path + count, refs[i]) - path);
        if (last >= count || count - last - 1 < kMinPolygonsAhead) return;
        end_ = toVec3(agent.corridor.getTarget());
        stretchEnd_ = path[last];
        stretchTarget_ = toVec3(corner);
        ahead_.assign(path + last + 1, path + count);
        whole_.assign(path, path + last + 1);  // setCorridor copies over its own polygons
        agent.corridor.setCorridor(corner, whole_.data(), last + 1);
        return;
    }
}

void CorridorStretch::dropAndCutLater(int key) {
    drop();
    framesToRetry_ = 1 + key % kRetryFrames;
}

void CorridorStretch::takeBack(dtCrowdAgent& agent) {
    if (!active()) return;
    int count = 0;
    const dtPolyRef* polys = wholeWay(agent, count);
    agent.corridor.setCorridor(asFloats(end_), polys, std::min(count, kCorridorCapacity));
    ahead_.clear();
}

void CorridorStretch::beforeUpdate(dtCrowdAgent& agent, const dtNavMeshQuery& query) {
    if (!active()) {
        if (agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
            agent.corridor.getPathCount() <= kLongCorridor || --framesToRetry_ > 0)
            return;
        framesToRetry_ = kRetryFrames;
        handOver(agent, query);
    } else if (agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
               agent.corridor.getLastPoly() != stretchEnd_) {
        // The crowd planned the way anew by itself (its corridor became invalid): that corridor is whole.
        drop();
        return;
    } else {
        const bool nextIsStretchEnd = agent.ncorners > 0 && (agent.cornerFlags[0] & DT_STRAIGHTPATH_END);
        if (nextIsStretchEnd || horizontalDistance(agent.npos, asFloats(stretchTarget_)) < nearEnd(agent)) {
            takeBack(agent);
            handOver(agent, query);
        }
    }
    // The crowd would replan a short corridor that ends before its target; this one ends where the
    // stretch does on purpose.
    if (active() && agent.corridor.getPathCount() < kCrowdReplanLookahead) agent.targetReplanTime = 0.0f;
}

}  // namespace wg
