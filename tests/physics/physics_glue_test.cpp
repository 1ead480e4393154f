/*
 * Runs colliders, rigid bodies and character movers as components of scene objects, and checks
 * that what happens in the physics reaches the scripts on those objects. A GlueWorld holds the
 * scene and its physics; tests change objects through their components or transforms, advance time
 * with run() or frame(), then read the EventRecorder logs, object positions or ray hits. Changes
 * to a transform or a layer are generally followed by some time so that a step can take them over,
 * while adding a collider, switching an object off or moving a character is expected to work at
 * once. The logs grow through a whole test unless cleared, so counts include earlier visits.
 */
#include <gtest/gtest.h>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

// A trigger volume at the origin and a kinematic box that scripts walk through it along x.
class TriggerGlueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Replaces the whole world, which makes pointers into the old one dangle. That is why all
        // four pointers are filled again here, and why a test may call SetUp itself to start over.
        fresh = std::make_unique<GlueWorld>();
        GlueWorld& glue = *fresh;
        // Sizes here are full edge lengths, so the volume spans -1 to 1 on each axis. The walker
        // waits at x = -5, far outside.
        volume = glue.box("Volume", {0, 0, 0}, {2, 2, 2}, true);
        volumeLog = volume->object().add<EventRecorder>();
        walker = glue.box("Walker", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
        walker->object().add<RigidBody>()->isKinematic = true;
        walkerLog = walker->object().add<EventRecorder>();
        // Lets both bodies settle while apart, so that the logs are still empty when the first
        // walk begins.
        glue.run(0.1);
    }
    // The walker jumps to x rather than sweeping there, then time runs for the physics to notice.
    // Going from 0 to 5 is therefore one entry and one exit with nothing in between.
    void walkTo(float x) {
        walker->object().setPosition({x, 0, 0});
        fresh->run(0.1);
    }

    // Owns the scene. The raw pointers below refer to components inside it and are good until it
    // is replaced.
    std::unique_ptr<GlueWorld> fresh;
    BoxCollider* volume = nullptr;
    BoxCollider* walker = nullptr;
    EventRecorder* volumeLog = nullptr;
    EventRecorder* walkerLog = nullptr;
};

TEST_F(TriggerGlueTest, EnterDwellAndExitReachBothObjects) {
    walkTo(0);
    walkTo(5);
    // The same sequence is expected in both logs, each naming the other object, so trigger events
    // are delivered to the visitor as well as to the volume.
    for (auto [log, other] : {std::pair{volumeLog, "Walker"}, std::pair{walkerLog, "Volume"}}) {
        SCOPED_TRACE(other);
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), std::string("enter ") + other);
        EXPECT_EQ(log->events[1], std::string("dwell ") + other);  // the entry's step dwells too
        EXPECT_EQ(log->events.back(), std::string("exit ") + other);
        EXPECT_EQ(log->count(std::string("enter ") + other), 1);
        EXPECT_EQ(log->count(std::string("exit ") + other), 1);
        // 0.1 s inside is five fixed steps.
        EXPECT_EQ(log->count(std::string("dwell ") + other), 5);
    }
}

TEST_F(TriggerGlueTest, LeavingByDeactivationOrDestructionIsAnExit) {
    struct Case {
        const char* name;
        std::function<void(GlueWorld&, BoxCollider&)> leave;
        bool walkerHearsIt;  // its scripts are switched off with it
    };
    const Case cases[] = {
        {"object deactivated", [](GlueWorld&, BoxCollider& c) { c.object().setActive(false); }, false},
        {"collider disabled", [](GlueWorld&, BoxCollider& c) { c.setEnabled(false); }, true},
        {"object destroyed", [](GlueWorld& g, BoxCollider& c) { g.world.destroy(&c.object()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the previous one has lost its walker or has it switched
        // off. It also empties the logs, so the counts below start from 0.
        SetUp();
        walkTo(0);
        c.leave(*fresh, *walker);
        // At 1/60 s this frame is shorter than a fixed step of 0.02 s, so it need not contain a
        // physics step.
        fresh->world.frame(1.0 / 60);  // a destruction takes effect at the end of the frame
        EXPECT_EQ(volumeLog->count("exit Walker"), 1);
        fresh->run(0.2);
        EXPECT_EQ(volumeLog->count("exit Walker"), 1) << "no second exit from the physics world";
        // Disabling just the collider leaves the walker's scripts running, so they must hear the
        // exit too. In the other two cases they are off or gone.
        if (c.walkerHearsIt) {
            EXPECT_EQ(walkerLog->count("exit Volume"), 1);
        }
    }
}

TEST_F(TriggerGlueTest, TriggerDeactivatedWithAColliderInsideTellsTheCollider) {
    walkTo(0);
    volume->object().setActive(false);
    // Checked with no frame in between: switching the volume off has to tell the walker before
    // setActive returns.
    EXPECT_EQ(walkerLog->count("exit Volume"), 1);
    volume->object().setActive(true);
    fresh->run(0.1);
    // The log still holds the entry from the first walk, so 2 means one new entry. The walker
    // never moved; the volume found it again on coming back.
    EXPECT_EQ(walkerLog->count("enter Volume"), 2);
}

TEST_F(TriggerGlueTest, ResizingALiveColliderKeepsTheOverlapGoing) {
    walkTo(0);
    // The new size and the scale together give a box of 0.8 * 1.2 = 0.96, still well inside the
    // volume. Rebuilding the collider must not look like leaving and entering again.
    walker->size = {0.8f, 0.8f, 0.8f};
    walker->rebuild();
    walker->object().setLocalScale({1.2f, 1.2f, 1.2f});
    fresh->run(0.2);
    EXPECT_EQ(volumeLog->count("enter Walker"), 1);
    EXPECT_EQ(volumeLog->count("exit Walker"), 0);
}

TEST_F(TriggerGlueTest, TriggerListenersHearADisabledScriptsVolume) {
    std::vector<TriggerPhase> heard;
    // The recorder is passed as the listener's owner and is then disabled. Its own event methods
    // fall silent, but the listener goes on hearing. Stay is left out because its number depends
    // on how many steps are run.
    volume->addTriggerListener(*volumeLog, [&](TriggerPhase p, Collider&) {
        if (p != TriggerPhase::Stay) heard.push_back(p);
    });
    volumeLog->setEnabled(false);
    walkTo(0);
    walkTo(5);
    EXPECT_EQ(heard, (std::vector<TriggerPhase>{TriggerPhase::Enter, TriggerPhase::Exit}));
    EXPECT_TRUE(volumeLog->events.empty());
}

TEST(PhysicsGlue, ADynamicBodyLandingReportsOneContactToBoth) {
    GlueWorld glue;
    BoxCollider* floor = glue.floor();
    auto* floorLog = floor->object().add<EventRecorder>();
    SceneObject* ball = glue.ball("Ball", {0, 2, 0}, 0.5f);
    auto* ballLog = ball->add<EventRecorder>();
    glue.run(2);
    EXPECT_EQ(ballLog->count("contact Floor"), 1);
    EXPECT_EQ(floorLog->count("contact Ball"), 1);
    // Both sides get the same contact, but the normal is turned for each receiver so that it
    // points towards that object: up for the ball, down for the floor.
    EXPECT_GT(ballLog->lastContact.normal.y, 0.9f) << "points from the floor towards the ball";
    EXPECT_LT(floorLog->lastContact.normal.y, -0.9f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}

TEST(PhysicsGlue, ARigidBodyAddedAtRunTimeMakesAFloatingObjectFall) {
    struct Case {
        const char* name;
        bool withCollider;
        float restingHeight;
    };
    // Without a collider the accepted height is 0 to 0.1, so even then the crate must be held up
    // by the floor and not fall through it. With the fitted unit cube its centre rests at 0.5.
    for (const Case& c : {Case{"box collider", true, 0.5f}, Case{"no collider", false, 0.05f}}) {
        SCOPED_TRACE(c.name);
        GlueWorld glue;
        glue.floor();
        SceneObject* crate = glue.world.createObject("Crate");
        crate->setPosition({0, 4, 0});
        if (c.withCollider) crate->add<BoxCollider>();  // fitted: the unit cube
        glue.run(1);
        EXPECT_FLOAT_EQ(crate->position().y, 4.0f) << "static until the rigid body comes";
        // The object has already been static for a second and must turn into a falling body where
        // it stands.
        crate->add<RigidBody>();
        glue.run(2);
        EXPECT_NEAR(crate->position().y, c.restingHeight, 0.05f);
    }
}

TEST(PhysicsGlue, ACollidersAddedAtRunTimeFitTheObjectsScale) {
    GlueWorld glue;
    SceneObject* wall = glue.world.createObject("Wall");
    wall->setLocalScale({2, 1, 3});
    wall->add<BoxCollider>();
    // No frame has been run since the collider was added, so its body must exist as soon as add
    // returns. The unit cube scaled by 2 has its face at x = -1, 4 from the ray's start; scaled by
    // 3 along z the face is at -1.5, 3.5 away.
    auto hit = glue.physics.rayCast({-5, 0, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    hit = glue.physics.rayCast({0, 0, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // From here on new colliders take their fit from this provider. The bounds are a centre and a
    // full size, and a fitted box must copy both. The wall above was fitted before the provider
    // was set.
    glue.physics.setBoundsProvider([](const SceneObject&) { return LocalBounds{{0, 1, 0}, {1, 2, 1}}; });
    SceneObject* post = glue.world.createObject("Post");
    post->setPosition({0, 0, 10});
    auto* fitted = post->add<BoxCollider>();
    EXPECT_EQ(fitted->size, glm::vec3(1, 2, 1));
    EXPECT_EQ(fitted->center, glm::vec3(0, 1, 0));
}

TEST(PhysicsGlue, RayCastsNameTheColliderAndHonourMasksAndFilters) {
    GlueWorld glue;
    BoxCollider* near = glue.box("Near", {0, 0, 3}, {1, 1, 1});
    BoxCollider* far = glue.box("Far", {0, 0, 6}, {1, 1, 1});
    glue.box("Volume", {0, 0, 1.5f}, {1, 1, 1}, true);
    far->object().setLayer(4);
    glue.run(0.05);  // the layer change is taken over at the next step

    struct Case {
        const char* name;
        uint32_t mask;
        bool triggers;
        Physics::ColliderFilter accept;
        const char* expected;
    };
    // An empty filter accepts whatever the ray meets. A filter that refuses a collider does not
    // end the ray: with the near box refused the search goes on to the far one, and if nothing is
    // accepted the result is a miss.
    const Case cases[] = {
        {"first solid", kAllLayers, false, {}, "Near"},
        {"triggers included", kAllLayers, true, {}, "Volume"},
        {"layer mask", 1u << 4, false, {}, "Far"},
        {"filter skips one", kAllLayers, false, [&](const Collider& c) { return &c != near; }, "Far"},
        {"nothing accepted", kAllLayers, false, [](const Collider&) { return false; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = glue.physics.rayCast({0, 0, 0}, {0, 0, 1}, 20, c.mask, c.triggers, c.accept);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->object().name(), c.expected);
    }
}

TEST(PhysicsGlue, IgnoredPairsStayIgnoredAcrossReactivation) {
    GlueWorld glue;
    BoxCollider* floor = glue.floor();
    SceneObject* crate = nullptr;
    // addWith returns the collider and hands back its object through the last argument, so the
    // rigid body can be added to the same object.
    auto* box = glue.addWith<BoxCollider>("Crate", {0, 3, 0}, &crate);
    crate->add<RigidBody>();
    glue.physics.ignoreCollision(*box, *floor);
    EXPECT_TRUE(glue.physics.isCollisionIgnored(*floor, *box));
    // Taking the floor out and putting it back must not make the physics forget the ignored pair.
    // If it did, the crate would stop at 0.5 instead of falling below -1.
    floor->object().setActive(false);
    floor->object().setActive(true);
    glue.run(1.5);
    EXPECT_LT(crate->position().y, -1.0f) << "fell through the floor";

    glue.physics.ignoreCollision(*box, *floor, false);
    // The crate is far below the floor by now. It is put back above it and stopped, so that it
    // lands from a plain drop once the pair collides again.
    crate->setPosition({0, 3, 0});
    crate->get<RigidBody>()->setVelocity({0, 0, 0});
    glue.run(2);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

TEST(PhysicsGlue, BadSizesAreReportedAndLeftOut) {
    GlueWorld glue;
    SceneObject* o = glue.world.createObject("Flat");
    auto* sphere = o->add<SphereCollider>();
    sphere->radius = -1;
    // Unlike PhysicsWorld::createBody, which throws on a bad description, the component reports
    // the problem in the world's log under the object's path and stays unregistered.
    sphere->rebuild();
    EXPECT_FALSE(sphere->registered());
    EXPECT_TRUE(glue.world.log().contains("/Flat: "));
    glue.run(0.1);  // nothing left behind to step on
}

// A character standing on a floor in front of a wall whose near face is at z = 3 - 0.5 = 2.5.
// move() does its work during the call, so tests can look at the result without running a frame.
class MoverGlueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        glue.floor();
        glue.box("Wall", {0, 1, 3}, {10, 2, 1});
        hero = glue.addWith<CharacterMover>("Hero", {0, 1.01f, 0});
        log = hero->object().add<EventRecorder>();
        // The hero starts slightly above the floor. This small move down brings it into contact,
        // and without it isGrounded would have no move to report on.
        hero->move({0, -0.05f, 0});
    }
    GlueWorld glue;
    CharacterMover* hero = nullptr;
    EventRecorder* log = nullptr;
};

TEST_F(MoverGlueTest, HitsReachTheMoversScriptsInsideMove) {
    EXPECT_TRUE(hero->isGrounded());
    // Drops what the move in SetUp recorded, so the wall's hit is counted on its own.
    log->events.clear();
    hero->move({0, 0, 3});  // into the wall at z = 2.5
    EXPECT_EQ(log->count("hit Wall"), 1) << "before move returned, no frame run";
    EXPECT_LT(log->hitOn("Wall").normal.z, -0.9f);
    // The move asks for z = 3 but stops half a unit short of the wall's face at 2.5. The normal
    // points back at the hero, along -z.
    EXPECT_NEAR(hero->object().position().z, 2.0f, 0.05f);
    EXPECT_TRUE(hero->collisionFlags() & CollidedSides);
}

TEST_F(MoverGlueTest, TeleportsThroughTheTransformAreTakenOver) {
    // Writes the transform behind the mover's back. The next move has to start from y = 3 and end
    // at 2.9, and must also give up the grounded state left from the floor.
    hero->object().setPosition({5, 3, -5});
    hero->move({0, -0.1f, 0});
    EXPECT_NEAR(hero->object().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(hero->object().position().y, 2.9f, 1e-3f);
    EXPECT_FALSE(hero->isGrounded());
}

TEST_F(MoverGlueTest, TriggersSeeTheCharacter) {
    BoxCollider* volume = glue.box("Target", {0, 1, -3}, {2, 2, 2}, true);
    auto* volumeLog = volume->object().add<EventRecorder>();
    // Thirty moves of 0.1 take the hero from z = 0 to -3, the middle of a volume that spans -4 to
    // -2. A frame follows each move because triggers are found in physics steps, not inside
    // move().
    for (int i = 0; i < 30; ++i) {
        hero->move({0, -0.01f, -0.1f});
        glue.world.frame(1.0 / 60);
    }
    EXPECT_EQ(volumeLog->count("enter Hero"), 1);
    EXPECT_EQ(log->count("enter Target"), 1);
}

}  // namespace
}  // namespace wg::physics_test
