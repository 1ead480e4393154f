#pragma once
// PlayersAnimal: an animal that has joined the player. It follows the player over the navigation
// mesh, waiting (idle) once its path's remaining distance is within the agent's stopping distance.
// With `target` set it holds: no step at all.
//
// PathLength is provided: the length of a planned path from the agent to a point, summed over its
// corners (there is no debug drawing of the legs headless).
#include <cstdint>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/describe.h"

namespace wg {

class PlayersAnimal : public ScriptComponent {
  public:
    enum class AnimState : std::int32_t { idle = 0, move = 1, Run = 2 };

    Ref<SceneObject> target;
    bool IsWaveActive = false;
    Ref<SceneObject> Player;
    std::string WalkAnim, RunAnim, IdleAnim;
    AnimState state = AnimState::idle;

    static void describe(Describe<PlayersAnimal>& d);

    void onFirstTick() override;
    void onPhysicsTick() override;

    void WaveStatus();
    float PathLength(glm::vec3 targetPosition);

    float elapsedTime() const { return elapsed; }
    bool targetAssigned() const { return IsTargetAssign; }

  private:
    void AnimatorState(AnimState s);

    NavPath path;
    float elapsed = 0.0f;
    bool IsTargetAssign = false;
    bool IsTargetInRange = false;
    Ref<NavAgent> agent;
    Ref<ClipPlayer> Anim;
};

WG_ENUM(PlayersAnimal::AnimState, {"idle", 0}, {"move", 1}, {"Run", 2})

}  // namespace wg
