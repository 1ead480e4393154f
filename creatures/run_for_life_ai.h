#pragma once
// RunForLifeAI: an animal that runs through the children of `wayPointsRoot`, in order, and stays
// at the last one.
//
// When it moves on: once the agent's path to the current waypoint is planned and its remaining
// distance along that path is within the agent's stopping distance, the next waypoint becomes the
// current one (one step per tick, never past the last, never wrapping). A starting index outside
// the list is brought into it. The unused half-second variant of the step is not built.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"

namespace wg {

class RunForLifeAI : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> wayPoints;
    Ref<SceneObject> wayPointsRoot;
    Ref<NavAgent> Agent;
    int wayPointIndex = 0;
    float rotationSpeed = 0.0f;

    static void describe(Describe<RunForLifeAI>& d) {
        d.field("wayPoints", &RunForLifeAI::wayPoints);
        d.field("wayPointsRoot", &RunForLifeAI::wayPointsRoot);
        d.field("Agent", &RunForLifeAI::Agent);
        d.field("wayPointIndex", &RunForLifeAI::wayPointIndex);
        d.field("rotationSpeed", &RunForLifeAI::rotationSpeed);
    }

    void onFirstTick() override;
    void onTick() override;

  private:
    bool arrivedAtCurrent() const;

    Ref<SceneObject> thisTransform;
    bool IsNextPoint = false;
    int headingFor_ = -1;  // the index whose waypoint the agent was last sent to
};

}  // namespace wg
