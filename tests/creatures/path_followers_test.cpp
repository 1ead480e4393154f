// The path followers: arrival at a single waypoint, a loop at speed 0, the waypoint soldier's
// distance bands, its two-point flip and its charge, the camera push and the listed containers.
#include <gtest/gtest.h>

#include "creatures/ai_look.h"
#include "creatures/move_to_point.h"
#include "creatures/move_towards.h"
#include "creatures/nav_way_points.h"
#include "creatures/serialize_way_points.h"
#include "creatures/way_points.h"
#include "engine/render/camera.h"
#include "tests/creatures/creature_world.h"

namespace wg::creatures_test {
namespace {

// Drives components that move along waypoints, or push towards the camera, through small scenes
// and checks where things end up. A test places its objects and sets the component's fields first,
// because start() rebuilds the navigation mesh and already runs one frame. It then advances time
// with run() or frames() and reads back positions, indices, animation flags or the log. Tests that
// need no mesh skip start() and only step frames.
struct PathFollowers : ::testing::Test, CreatureWorld {};

// The dock is 5 away and Stop is 0.5, so the boat halts near z = 4.5. That is 4.5 units at speed
// 4, about 1.1 s, well inside the 2 s run. The extra second shows that the disabled component
// leaves the position exactly unchanged.
TEST_F(PathFollowers, MoveToPointWithOneWaypointLogsBothLinesAndSwitchesItselfOff) {
    SceneObject* mover = object("Boat", {0, 0, 0});
    auto* route = mover->add<moveToPoint>();
    route->WayPoint = {object("Dock", {0, 0, 5})};
    route->Stop = 0.5f;
    route->speed = 4;
    start();
    run(2);
    EXPECT_FALSE(route->enabled());
    EXPECT_TRUE(world.log().contains("WayPoint Reached"));
    EXPECT_TRUE(world.log().contains("Closing"));
    const glm::vec3 stoppedAt = mover->position();
    EXPECT_NEAR(stoppedAt.z, 4.5f, 0.1f);
    run(1);
    EXPECT_EQ(mover->position(), stoppedAt);
}

// W0 lies 5 away along +x, outside Stop = 1, so the index has to stay 0 while the cart turns to
// face +x.
TEST_F(PathFollowers, WayPointsAtSpeedZeroTurnsToItsWaypointButNeverMoves) {
    SceneObject* root = object("Loop", {0, 0, 0});
    object("W0", {5, 0, 0}, root);
    object("W1", {5, 0, 5}, root);
    SceneObject* walker = object("Cart", {0, 0, 0});
    auto* loop = walker->add<WayPoints>();
    loop->wayPointsRoot = root;
    loop->Stop = 1;
    loop->speed = 0;
    start();
    run(1);
    EXPECT_EQ(walker->position(), glm::vec3(0, 0, 0));
    EXPECT_NEAR(walker->forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(loop->currentIndex(), 0);
}

// With Stop = 0.3 each of the three legs is about 3.7 units, roughly 11.1 in all or 2.8 s at speed
// 4. The 3.1 s run therefore ends after W2 is reached and before the cart gets back to W0.
TEST_F(PathFollowers, WayPointsLoopsBackToTheFirstAfterTheLast) {
    SceneObject* root = object("Loop", {0, 0, 0});
    object("W0", {4, 0, 0}, root);
    object("W1", {4, 0, 4}, root);
    object("W2", {0, 0, 4}, root);
    SceneObject* walker = object("Cart", {0, 0, 0});
    auto* loop = walker->add<WayPoints>();
    loop->wayPointsRoot = root;
    loop->Stop = 0.3f;
    loop->speed = 4;
    start();
    run(3.1);
    EXPECT_EQ(loop->currentIndex(), 0);
}

// Adds a tagged player and a patrolling soldier to the scene. The pointers are null until build()
// runs, and the world owns the objects behind them.
struct WaypointSoldier : PathFollowers {
    SceneObject* player = nullptr;
    SceneObject* soldier = nullptr;
    NavWayPoints* patrol = nullptr;
    AILook* look = nullptr;

    void build(glm::vec3 playerAt, std::vector<glm::vec3> points) {
        player = object("Player", playerAt);
        player->setTag("Player");
        soldier = object("Soldier", {0, 0, 0});
        // Half the charge's speed of 8, so a test can tell that the charge changed it.
        soldier->add<NavAgent>()->speed = 4;
        params(soldier, {"Run", "Idle"});
        patrol = soldier->add<NavWayPoints>();
        for (size_t i = 0; i < points.size(); ++i)
            patrol->wayPoints.emplace_back(object("P" + std::to_string(i), points[i]));
        look = soldier->add<AILook>();
        // Starts switched off so that a test can see the charge switch it on.
        look->setEnabled(false);
    }
};

// Both limits are strict: patrol needs more than 50, engagement less than 40. From 40 to 50
// inclusive the soldier gets no destination at all.
TEST_F(WaypointSoldier, PlayerExactlyAtFiftyNeitherPatrolsNorAtFortyEngages) {
    struct Case {
        float distance;
        bool patrols;
        bool engages;
    };
    for (Case c : {Case{50.0f, false, false}, Case{50.5f, true, false}, Case{40.0f, false, false},
                   Case{39.5f, false, true}}) {
        SCOPED_TRACE(c.distance);
        // A fresh world for each distance, so no destination or attack flag carries over from the
        // case before.
        CreatureWorld w;
        auto* p = w.object("Player", {c.distance, 0, 0});
        p->setTag("Player");
        SceneObject* s = w.object("Soldier", {0, 0, 0});
        s->add<NavAgent>();
        w.params(s, {"Run", "Idle"});
        auto* nav = s->add<NavWayPoints>();
        nav->wayPoints = {w.object("A", {0, 0, -10}), w.object("B", {0, 0, -20})};
        w.start();
        EXPECT_EQ(s->get<NavAgent>()->hasDestination(), c.patrols || c.engages);
        EXPECT_EQ(nav->IsAttack, c.engages);
        if (c.engages) {
            EXPECT_FLOAT_EQ(s->get<NavAgent>()->stoppingDistance, 30.0f);
        }
    }
}

// The player is 90 away, beyond 50, so the soldier patrols. The frame inside start() counts as the
// first tick, which is why the index is already 1 before frames() is called.
TEST_F(WaypointSoldier, TwoWaypointLoopFlipsItsIndexEveryTickNearWaypointZero) {
    build({0, 0, 90}, {{0, 0, -3}, {0, 0, -20}});
    start();
    EXPECT_EQ(patrol->wayPointIndex, 1);
    frames(1);
    EXPECT_EQ(patrol->wayPointIndex, 0);
    frames(1);
    EXPECT_EQ(patrol->wayPointIndex, 1);
    run(3);
    // Three seconds at speed 4 could carry him 12 units, but the alternating index keeps him
    // around point zero. His own height is used in the comparison, so only ground distance counts.
    EXPECT_LT(glm::distance(soldier->position(), glm::vec3(0, soldier->position().y, -3)), 5.5f);
}

TEST_F(WaypointSoldier, ShotAtItChargesAtSpeedEightFromAfarAndWatches) {
    build({30, 0, 30}, {{0, 0, -10}});  // 42 away: no band of its own moves it
    // Must be set before start(), whose single frame is the one that begins the charge checked
    // below.
    patrol->IsEnemyGotFirstBullet = true;
    start();
    auto* agent = soldier->get<NavAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 8.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 30.0f);
    EXPECT_TRUE(patrol->IsAttack);
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(soldier->get<AnimParams>()->getBool("Run"));
    // Closing from 42.4 to 30 is about 12.4 units, under 2 s at speed 8, so he has long since
    // stopped and gone idle.
    run(8);
    EXPECT_TRUE(soldier->get<AnimParams>()->getBool("Idle"));
    EXPECT_NEAR(glm::distance(soldier->position(), player->position()), 30.0f, 1.0f);
}

// The balls are about 11 and 150 units from the camera, yet must gain the same speed. Lengths are
// compared because the two directions differ, and gravity is off so that the push is all that
// moves them.
TEST_F(PathFollowers, MoveTowardsPushesByDirectionOnly) {
    SceneObject* cam = object("Camera", {0, 0, 100});
    cam->setTag("MainCamera");
    cam->add<Camera>();
    auto push = [&](glm::vec3 at) {
        SceneObject* o = object("Ball", at);
        auto* body = o->add<RigidBody>();
        body->useGravity = false;
        auto* m = o->add<MoveTowards>();
        m->force = 50;
        return body;
    };
    RigidBody* near = push({0, 5, 90});
    RigidBody* far = push({0, 5, -50});
    frames(1);
    frames(1);
    EXPECT_GT(near->velocity().z, 0.0f);
    EXPECT_NEAR(glm::length(near->velocity()), glm::length(far->velocity()), 1e-3f);
}

TEST_F(PathFollowers, SerializeListsAsManyWaypointsAsObjectsAndSaysWhenThereAreTooFew) {
    SceneObject* objects = object("Objects", {0, 0, 0});
    SceneObject* points = object("Points", {0, 0, 0});
    for (int i = 0; i < 3; ++i) object("O" + std::to_string(i), {0, 0, 0}, objects);
    for (int i = 0; i < 2; ++i) object("P" + std::to_string(i), {0, 0, 0}, points);
    auto* lists = object("Lists", {0, 0, 0})->add<SerializeWayPoints>();
    lists->MovableObjectsContainer = objects;
    lists->MovableWaypointContainer = points;
    frames(1);
    EXPECT_EQ(lists->MoveableObjects.size(), 3u);
    // Fatal on a mismatch, since the next line indexes the second entry.
    ASSERT_EQ(lists->wayPoints.size(), 2u);
    EXPECT_EQ(lists->wayPoints[1]->name(), "P1");
    EXPECT_TRUE(world.log().contains("3 objects but only 2 waypoints"));
}

}  // namespace
}  // namespace wg::creatures_test
