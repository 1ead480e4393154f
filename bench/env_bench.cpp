// Per-step costs of the environment's hot paths: vehicles driving on the physics (two ray casts a
// physics tick each), the minimap's blips among many markers, and frames full of ambient props.
#include <benchmark/benchmark.h>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "environment/animation_script.h"
#include "environment/movement_controller.h"
#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/vehicle/vehicle_controller.h"
#include "player/camera_follow_script.h"

namespace wg {
namespace {

// n vehicles driving in circles over a floor among 100 static boxes; one frame of a fixed step.
void BM_VehiclesDriving(benchmark::State& state) {
    World world;
    installEngineServices(world);
    installPhysics(world);
    SceneObject* floor = world.createObject("Floor");
    floor->setPosition({0, -0.5f, 0});
    floor->add<BoxCollider>()->size = {2000, 1, 2000};
    for (int i = 0; i < 100; ++i) {
        SceneObject* b = world.createObject("Box");
        b->setPosition({(i % 10) * 40.0f - 200, 1, (i / 10) * 40.0f - 200});
        b->add<BoxCollider>()->size = {2, 2, 2};
    }
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* car = world.createObject("Vehicle");
        car->setPosition({i * 6.0f - n * 3.0f, 0.5f, 10});
        car->add<BoxCollider>()->size = {2, 1, 4};
        car->add<RigidBody>()->isKinematic = true;
        car->add<VehicleController>();
    }
    world.service<Input>()->setAxis("Vertical", 1);
    world.service<Input>()->setAxis("Horizontal", 0.3f);
    world.frame(0.02);
    for (auto _ : state) world.frame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VehiclesDriving)->Arg(1)->Arg(10)->Arg(50);

void BM_MinimapBlips(benchmark::State& state) {
    World world;
    SceneObject* player = world.createObject("Player");
    Minimap* map = world.createObject("Map")->add<Minimap>();
    map->setFollowedTarget(player);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* item = world.createObject("Item");
        item->setPosition({(i % 20) * 10.0f - 100, 0, (i / 20) * 10.0f - 100});
        world.createObject("Marker", item)->add<MinimapMarker>();
    }
    for (auto _ : state) benchmark::DoNotOptimize(map->blips());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MinimapBlips)->Arg(20)->Arg(200);

// A frame with n bobbing, spinning props, n swaying props and a chase camera.
void BM_AmbientPropsFrame(benchmark::State& state) {
    World world;
    installEngineServices(world);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* a = world.createObject("Coin")->add<AnimationScript>();
        a->isRotating = a->isFloating = true;
        a->rotationSpeed = 90;
        a->floatSpeed = 0.02f;
        world.createObject("Buoy")->add<MovementController>()->setMoves(false, true, false);
    }
    SceneObject* target = world.createObject("Player");
    world.createObject("Camera")->add<CameraFollowScript>()->target = target;
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_AmbientPropsFrame)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace wg
