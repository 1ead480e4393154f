#pragma once
// The play scene of the level tests with what the props need beside it: the engine services
// (input, tweens, animation, render settings), physics, the fade, the parked notice, the capture
// gauge in its panel, and a task sequence of four tasks in the first level.
#include <string>

#include "engine/anim/anim_params.h"
#include "engine/components/engine_components.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "mission/task_controller.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {

struct PropsScene : PlayScene {
    Physics* physics = nullptr;
    Input* input = nullptr;
    TaskController* tasks = nullptr;
    SceneObject* task[4] = {};
    AnimParams* fade = nullptr;
    SceneObject* parked = nullptr;
    SceneObject* gaugePanel = nullptr;
    Image* gauge = nullptr;

    void SetUp() override {
        installEngineServices(world);
        physics = &installPhysics(world);
        input = world.service<Input>();
        start(1);
        auto* fading = child(root, "Fading");
        fade = fading->add<AnimParams>();
        fade->declareBool("IsFade");
        manager->Fading = fading;
        parked = child(hud, "Parked");
        parked->setActive(false);
        manager->ParkedImg = parked;
        gaugePanel = child(hud, "CaughtPanel");
        gauge = child(gaugePanel, "CaughtFill")->add<Image>();
        gauge->setFillAmount(0);
        manager->CaughtFillImg = gauge;
        auto* mission = child(level(0), "Mission");
        for (int i = 0; i < 4; ++i) {
            task[i] = child(mission, "Task" + std::to_string(i + 1));
            task[i]->setActive(i == 0);
        }
        tasks = mission->add<TaskController>();
        world.frame(kFrame);
    }
    int shownTask() const {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (task[i]->activeSelf()) shown = shown ? -1 : i + 1;
        return shown;
    }
    // An object tagged `tag` at `position` carrying a box collider (a trigger when asked).
    BoxCollider* volume(const std::string& name, const std::string& tag, glm::vec3 position,
                        glm::vec3 size = glm::vec3(2), bool trigger = true) {
        SceneObject* o = child(level(0), name);
        o->setTag(tag);
        o->setPosition(position);
        auto* box = o->add<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        box->rebuild();
        return box;
    }
    // A moving body that sets off triggers: a kinematic capsule.
    SceneObject* mover(const std::string& name, const std::string& tag, glm::vec3 position) {
        SceneObject* o = child(level(0), name);
        o->setTag(tag);
        o->setPosition(position);
        auto* capsule = o->add<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->rebuild();
        o->add<RigidBody>()->isKinematic = true;
        return o;
    }
};

}  // namespace wg::testing
