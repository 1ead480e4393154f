// The chase camera's clearance: one frame of CameraFollowScript (its chase step and the ray that
// keeps walls and slopes from coming between it and the target) in a level of 500 static boxes.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/camera_follow_script.h"

namespace wg {
namespace {

void addBox(World& world, glm::vec3 position, glm::vec3 size) {
    SceneObject* o = world.createObject("Box");
    o->setPosition(position);
    auto* c = o->add<BoxCollider>();
    c->size = size;
    c->rebuild();
}

// One frame of the world: the target walks a circle among the boxes, the camera follows it.
void BM_ChaseCameraFrameAmongBoxes(benchmark::State& state) {
    World world;
    installEngineServices(world);
    installPhysics(world);
    addBox(world, {0, -0.5f, 0}, {120, 1, 120});
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.5f, 4.0f);
    for (int i = 0; i < 500; ++i)
        addBox(world, {spread(random), 1.0f, spread(random)}, {size(random), 2, size(random)});
    SceneObject* target = world.createObject("Player");
    SceneObject* cam = world.createObject("Camera");
    auto* follow = cam->add<CameraFollowScript>();
    follow->target = target;
    follow->rotationDamping = 3;
    follow->heightDamping = 2;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        target->setPosition({30 * std::cos(angle), 0, 30 * std::sin(angle)});
        target->setRotation(glm::angleAxis(-angle, glm::vec3(0, 1, 0)));
        world.frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_ChaseCameraFrameAmongBoxes)->Unit(benchmark::kMicrosecond);

// The same frame with the camera's script left out: what the world's frame costs without it.
void BM_FrameAmongBoxesWithoutCamera(benchmark::State& state) {
    World world;
    installEngineServices(world);
    installPhysics(world);
    addBox(world, {0, -0.5f, 0}, {120, 1, 120});
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.5f, 4.0f);
    for (int i = 0; i < 500; ++i)
        addBox(world, {spread(random), 1.0f, spread(random)}, {size(random), 2, size(random)});
    SceneObject* target = world.createObject("Player");
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        target->setPosition({30 * std::cos(angle), 0, 30 * std::sin(angle)});
        world.frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameAmongBoxesWithoutCamera)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
