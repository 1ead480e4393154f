#pragma once
// NavWayPoints: an enemy soldier on a NavAgent. While the player is over 50 units away it patrols
// its waypoint loop (or, once engaged, runs after the player); within 40 it approaches the player,
// holding 30 units off, and switches on the AILook on its object; shot at (IsEnemyGotFirstBullet)
// it charges at speed 8 at any distance. Between 40 and 50 nothing is refreshed. Without a "Player"
// object at its first tick it stays inert.
#include <vector>

#include "engine/anim/anim_params.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"
#include "level/game_manager.h"

namespace wg {

class NavWayPoints : public ScriptComponent {
  public:
    std::vector<Ref<SceneObject>> wayPoints;
    float Stop = 0.0f;
    float Range = 0.0f;
    int wayPointIndex = 0;
    float rotationSpeed = 0.0f;
    Ref<gameManager> Manager;
    bool IsReach = false;
    bool IsAttack = false;
    bool IsEnemyGotFirstBullet = false;
    Ref<SceneObject> PlayerTransform;

    static void describe(Describe<NavWayPoints>& d) {
        d.field("wayPoints", &NavWayPoints::wayPoints);
        d.field("Stop", &NavWayPoints::Stop);
        d.field("Range", &NavWayPoints::Range);
        d.field("wayPointIndex", &NavWayPoints::wayPointIndex);
        d.field("rotationSpeed", &NavWayPoints::rotationSpeed);
        d.field("Manager", &NavWayPoints::Manager);
        d.field("IsReach", &NavWayPoints::IsReach);
        d.field("IsAttack", &NavWayPoints::IsAttack);
        d.field("IsEnemyGotFirstBullet", &NavWayPoints::IsEnemyGotFirstBullet);
        d.field("PlayerTransform", &NavWayPoints::PlayerTransform);
    }

    void onFirstTick() override;
    void onTick() override;

  private:
    float playerDistance() const;
    void patrol();
    void approach();
    void setStoppingDistance(float distance);
    void setDestination(glm::vec3 point);
    void setRunning(bool running);

    Ref<SceneObject> thisTransform;
    Ref<wg::NavAgent> agent_;
    Ref<AnimParams> anim_;
    bool chasingFromAfar_ = false;
};

}  // namespace wg
