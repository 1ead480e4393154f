#pragma once
// CorridorStretch: a crowd agent's corridor cut down to the first stretch of its way. The crowd
// searches the next corners along the whole corridor of every agent every frame, which costs in
// proportion to the polygons up to the corners it settles; handed only the way up to a corner a
// little ahead (the second corner or later, some distance away), it finds the same corners before
// that one and stops there. The rest of the way is kept here and handed over, a stretch at a time,
// before the agent comes near the stretch's end, so that the crowd never slows for it or steers
// without the corner after the next.
//
// Because the stretch ends at a corner of the taut path from the agent, the path to it is the same
// path the whole way gives, and the crowd's corners are true corners of the way.
#include <recastnavigation/DetourCrowd.h>

#include <glm/vec3.hpp>
#include <vector>

namespace wg {

class CorridorStretch {
  public:
    // True while the crowd holds only a stretch and the rest of the way is kept here.
    bool active() const { return !ahead_.empty(); }

    // The last polygon and the end point of the whole way.
    dtPolyRef lastPoly(const dtCrowdAgent& agent) const;
    glm::vec3 end(const dtCrowdAgent& agent) const;
    // The polygons of the whole way: the crowd's corridor followed by the rest.
    const dtPolyRef* wholeWay(const dtCrowdAgent& agent, int& count) const;
    // Every polygon of the rest still lies in the mesh (tiles built again renew their polygons).
    bool restValid(const dtNavMeshQuery& query, const dtQueryFilter& filter) const;

    // The agent's corridor holds its whole way: cuts it to a stretch when that is worth it.
    void handOver(dtCrowdAgent& agent, const dtNavMeshQuery& query);
    // Gives the crowd the whole way again.
    void takeBack(dtCrowdAgent& agent);
    // Forgets the rest of the way (the corridor was planned anew).
    void drop() { ahead_.clear(); }
    // Forgets it and cuts the new corridor within the next frames instead of at once, so that many
    // agents planning anew together (tiles built again) share the work out; `key` spreads them.
    void dropAndCutLater(int key);

    // Before each crowd update: notices a corridor the crowd planned anew itself, hands over the
    // next stretch when the agent nears the end of this one, and cuts long corridors now and then.
    void beforeUpdate(dtCrowdAgent& agent, const dtNavMeshQuery& query);

  private:
    std::vector<dtPolyRef> ahead_;   // the polygons after the stretch's last one
    glm::vec3 end_{0.0f};            // the end of the whole way
    dtPolyRef stretchEnd_ = 0;       // the last polygon of the stretch
    glm::vec3 stretchTarget_{0.0f};  // the corner the stretch ends at
    int framesToRetry_ = 0;          // until a long whole corridor is looked at again
    mutable std::vector<dtPolyRef> whole_;
};

}  // namespace wg
