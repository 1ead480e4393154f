/*
 * Exercises PhysicsWorld directly, with bodies described by BodyDesc and addressed by BodyId. A
 * typical test builds a small world, advances it in fixed steps of kStep, then reads back a pose,
 * a velocity, a ray hit or the contact events of the latest step. No world is shared between
 * tests, since each makes its own or gets one from a fixture. Where events are counted over time
 * they are read after every single step, because contactEvents() speaks for the last step and not
 * for the whole run. Expected numbers follow from the shapes: a box of half extent 0.5 on a floor
 * with its top at 0 rests at y = 0.5.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "tests/physics/physics_test_support.h"

namespace wg {
namespace {

using physics_test::addFloor;
using physics_test::boxDesc;
using physics_test::countContacts;
using physics_test::kStep;

BodyDesc dynamicBox(glm::vec3 position) {
    BodyDesc desc = boxDesc(position, glm::vec3(0.5f), BodyKind::Dynamic);
    desc.mass = 2.0f;
    return desc;
}

TEST(PhysicsBodies, FallingBoxComesToRestOnTheFloor) {
    PhysicsWorld world;
    addFloor(world);
    BodyId box = world.createBody(dynamicBox({0, 3, 0}));
    // 150 steps of 0.02 s are 3 s, time for the drop of 2.5 from y = 3 to the resting height and
    // for the speed to die away. The velocity is checked too, because a box still bouncing could
    // pass through 0.5 by chance.
    for (int i = 0; i < 150; ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(world.linearVelocity(box)), 0.0f, 0.05f);
}

TEST(PhysicsBodies, BodyAddedToAPopulatedWorldTakesPart) {
    PhysicsWorld world;
    addFloor(world);
    // The world is stepped first so that the box joins a simulation already running, not one still
    // being set up. Its bottom starts 0.5 above the floor.
    for (int i = 0; i < 30; ++i) world.step(kStep);
    BodyId box = world.createBody(dynamicBox({2, 1, 0}));
    for (int i = 0; i < 100; ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, ImpulseChangesVelocityByImpulseOverMass) {
    PhysicsWorld world;
    BodyDesc desc = dynamicBox({0, 0, 0});
    // Without gravity the impulse is the sole cause of motion, so y must stay at 0 and x can be
    // worked out exactly.
    desc.useGravity = false;
    BodyId box = world.createBody(desc);
    world.applyImpulse(box, {4, 0, 0});
    // Read before any step: the impulse changes the velocity at once, 4 / 2 = 2. The step after it
    // then moves the box by 2 * 0.02 = 0.04.
    EXPECT_NEAR(world.linearVelocity(box).x, 2.0f, 1e-5f);
    world.step(kStep);
    EXPECT_NEAR(world.pose(box).position.x, 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(world.pose(box).position.y, 0.0f, 1e-6f);
}

TEST(PhysicsBodies, GravityCanBeSwitchedPerBody) {
    PhysicsWorld world;
    BodyDesc desc = dynamicBox({0, 0, 0});
    desc.useGravity = false;
    BodyId box = world.createBody(desc);
    world.step(kStep);
    EXPECT_FLOAT_EQ(world.pose(box).position.y, 0.0f);
    // Switched on after the body has already been stepped without gravity, so the flag has to work
    // on a live body and not just at creation.
    world.setGravityEnabled(box, true);
    world.step(kStep);
    // One step of 0.02 s must bring more than 0.1 of downward speed, which needs an acceleration
    // above 5. A body left without gravity would still read 0.
    EXPECT_LT(world.linearVelocity(box).y, -0.1f);
}

TEST(PhysicsBodies, CentreOffsetIsKeptOutOfThePose) {
    PhysicsWorld world;
    addFloor(world);
    BodyDesc desc = dynamicBox({0, 3, 0});
    desc.shape.centre = {0, 0.5f, 0};  // the shape's bottom sits on the pose
    BodyId box = world.createBody(desc);
    for (int i = 0; i < 150; ++i) world.step(kStep);
    // The centre of the box is held 0.5 above the pose, so at rest the box's middle is at 0.5 and
    // the pose at 0. A pose that reported the shape's middle would give 0.5 here.
    EXPECT_NEAR(world.pose(box).position.y, 0.0f, 0.02f);
}

// Each description has one bad field. describeProblem must name that field in its text, and
// createBody must throw for the same description and leave the world with no body.
TEST(PhysicsBodies, InvalidDescriptionsNameTheField) {
    struct Case {
        const char* field;
        BodyDesc desc;
    };
    BodyDesc negativeBox = boxDesc({0, 0, 0}, {1, -1, 1});
    BodyDesc zeroMass = dynamicBox({0, 0, 0});
    zeroMass.mass = 0;
    BodyDesc shortCapsule;
    // A height of 0.8 is less than the two end caps of radius 0.5 take up together (1.0), so no
    // such capsule exists.
    shortCapsule.shape = ShapeDesc::capsule(0.5f, 0.8f);
    BodyDesc badLayer;
    // Layers are used as bit positions in 32-bit masks, so 31 is the highest and 32 is the first
    // value out of range.
    badLayer.layer = 32;
    for (const Case& c : {Case{"shape.halfExtents", negativeBox}, Case{"mass", zeroMass},
                          Case{"shape.height", shortCapsule}, Case{"layer", badLayer}}) {
        SCOPED_TRACE(c.field);
        EXPECT_NE(PhysicsWorld::describeProblem(c.desc).find(c.field), std::string::npos);
        PhysicsWorld world;
        EXPECT_THROW(world.createBody(c.desc), std::invalid_argument);
        EXPECT_EQ(world.bodyCount(), 0);
    }
}

TEST(PhysicsBodies, StaleIdsAreRefused) {
    PhysicsWorld world;
    BodyId first = world.createBody(boxDesc({0, 0, 0}, glm::vec3(1)));
    world.destroyBody(first);
    BodyId second = world.createBody(boxDesc({5, 0, 0}, glm::vec3(1)));
    // The slot of the destroyed body is used again, so the index alone cannot tell the two ids
    // apart. The old id has to be refused by something more than its index.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(world.isValid(first));
    // A call with a stale id is ignored without an exception. If it went by index it would drag
    // the second body from x = 5 to x = 9.
    world.setPose(first, {9, 9, 9}, glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(world.pose(second).position.x, 5.0f);
}

// An off-centre bar placed again and again: moved, turned, moved while turned, turned back. After
// each placing its far end lies where the pose puts it (a move alone keeps the last turn's basis).
TEST(PhysicsBodies, PlacingAgainMovesAndTurnsAnOffCentreBody) {
    const glm::quat straight(1, 0, 0, 0);
    // A quarter turn about y carries +x onto -z, so the bar that lay along x then points towards
    // negative z.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Placing {
        glm::vec3 position;
        glm::quat rotation;
    };
    // The steps between neighbours are a turn alone, a move alone, a turn alone, a move alone, and
    // at last both together. Keep that order when adding placings, as each step tests what is
    // carried over from the one before.
    const Placing placings[] = {{{1, 0, 0}, straight}, {{1, 0, 0}, quarter}, {{0, 0, 3}, quarter},
                                {{0, 0, 3}, straight}, {{5, 0, 5}, straight}, {{-4, 0, 2}, quarter}};
    for (BodyKind kind : {BodyKind::Static, BodyKind::Kinematic}) {
        SCOPED_TRACE(kind == BodyKind::Static ? "static" : "kinematic");
        PhysicsWorld world;
        BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(0), kind);
        desc.shape = ShapeDesc::box({2, 0.25f, 0.25f}, {2, 0, 0});  // from the origin to x = 4
        desc.rotation = quarter;
        world.destroyBody(world.createBody(desc));  // the bar below takes its slot, at another turn
        desc.rotation = straight;
        BodyId bar = world.createBody(desc);
        for (const Placing& p : placings) {
            world.setPose(bar, p.position, p.rotation);
            EXPECT_LT(glm::distance(world.pose(bar).position, p.position), 1e-5f);
            // A point 3.5 along the bar, half a unit short of its end at 4, so that the ray lands
            // on its top and not on an edge. For the second placing it is (1, 0, 0) + (0, 0, -3.5)
            // = (1, 0, -3.5).
            const glm::vec3 farEnd = p.position + p.rotation * glm::vec3(3.5f, 0, 0);
            auto hit = world.rayCast(farEnd + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
            ASSERT_TRUE(hit) << "nothing at " << farEnd.x << ", " << farEnd.z;
            EXPECT_EQ(hit->body.index, bar.index);
            // The bar's half height is 0.25 and its pose stays at y = 0, so the ray from above
            // meets it at 0.25.
            EXPECT_NEAR(hit->point.y, 0.25f, 1e-4f);
        }
    }
}

// A static wall pushed a little every step, far past the bounds the broadphase last held it by,
// meets a ball lying in its way in the step its face reaches the ball, and rays find it where it is.
TEST(PhysicsBodies, AStaticBodyMovedStepByStepMeetsWhatLiesInItsWay) {
    PhysicsWorld world;
    addFloor(world);
    BodyDesc ballDesc;
    ballDesc.shape = ShapeDesc::sphere(0.5f);
    ballDesc.kind = BodyKind::Dynamic;
    ballDesc.mass = 1.0f;
    ballDesc.position = {3, 0.5f, 0};
    BodyId ball = world.createBody(ballDesc);
    BodyId wall = world.createBody(boxDesc({0, 1, 0}, {0.1f, 1, 1}));
    constexpr float kPush = 0.02f;
    int met = -1;
    // Stops at the first contact. 150 pushes of 0.02 bring the wall to x = 3, the ball's own
    // centre, so a contact that never comes leaves met at -1 and fails the check at the end.
    for (int i = 1; i <= 150 && met < 0; ++i) {
        const float x = kPush * static_cast<float>(i);
        world.setPose(wall, {x, 1, 0}, glm::quat(1, 0, 0, 0));
        world.step(kStep);
        // The pair is looked for in both orders, so the check does not depend on which body was
        // created first.
        for (const ContactEvent& e : world.contactEvents())
            if (e.phase == ContactPhase::Begin && (e.a.index == wall.index || e.b.index == wall.index) &&
                (e.a.index == ball.index || e.b.index == ball.index))
                met = i;
        // Aimed at the wall's current x. Its top is at 1 + 1 = 2, above the ball's top at 1, so a
        // hit on the floor or the ball would mean that the ray query still used an old place of
        // the wall.
        auto top = world.rayCast({x, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->body.index, wall.index) << "step " << i;
        EXPECT_NEAR(top->point.y, 2.0f, 1e-4f);
    }
    // The face (x + 0.1) reaches the ball's side (2.5) at x = 2.4, step 120.
    EXPECT_NEAR(met, 120, 1) << "the wall never met the ball";
}

TEST(PhysicsBodies, IgnoredPairPassesThroughAndCanBeRestored) {
    PhysicsWorld world;
    BodyId floor = addFloor(world);
    BodyId box = world.createBody(dynamicBox({0, 0.5f, 0}));
    // Set before the first step, while the box already stands exactly on the floor, so the pair
    // never gets to touch.
    world.ignoreCollision(box, floor);
    // Asked with the ids the other way round: ignoring belongs to the pair and has no direction.
    EXPECT_TRUE(world.isCollisionIgnored(floor, box));
    for (int i = 0; i < 25; ++i) world.step(kStep);
    EXPECT_LT(world.pose(box).position.y, -0.5f);

    // Restored while apart, the pair collides again.
    world.ignoreCollision(box, floor, false);
    // The box has sunk into or below the floor by now, so it is lifted clear before the pair has
    // to collide again. Its falling speed is cleared as well, so that it drops from rest.
    world.setPose(box, {0, 2, 0}, glm::quat(1, 0, 0, 0));
    world.setLinearVelocity(box, {0, 0, 0});
    for (int i = 0; i < 100; ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, IgnoringAResolvedTouchDropsItAtOnce) {
    PhysicsWorld world;
    BodyId floor = addFloor(world);
    BodyId box = world.createBody(dynamicBox({0, 0.5f, 0}));
    // Ten steps let the box and the floor form a real contact first. The point of the test is what
    // happens to a contact that already exists.
    for (int i = 0; i < 10; ++i) world.step(kStep);
    world.ignoreCollision(floor, box);
    world.step(kStep);
    // The contact ends in the very next step and is reported once, although the two shapes still
    // touch at that moment. The steps that follow show that the floor no longer carries the box.
    EXPECT_EQ(countContacts(world, ContactPhase::End), 1);
    for (int i = 0; i < 25; ++i) world.step(kStep);
    EXPECT_LT(world.pose(box).position.y, 0.0f);
}

TEST(PhysicsBodies, LayerMatrixSeparatesLayers) {
    PhysicsWorld world;
    addFloor(world);
    BodyDesc desc = dynamicBox({0, 1, 0});
    desc.layer = 3;
    BodyId box = world.createBody(desc);
    // Changed after both bodies exist, so the matrix must also govern bodies created earlier. The
    // floor keeps the default layer, 0, and the matrix is read back with the layers swapped
    // because it is symmetric.
    world.setLayerCollision(0, 3, false);
    EXPECT_FALSE(world.layersCollide(3, 0));
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_LT(world.pose(box).position.y, 0.0f);
}

TEST(PhysicsBodies, DisabledBodyTakesNoPart) {
    PhysicsWorld world;
    BodyId floor = addFloor(world);
    BodyId box = world.createBody(dynamicBox({0, 1, 0}));
    world.setEnabled(floor, false);
    // The ray goes down at x = 5, clear of the box, and takes triggers too, so a miss means that
    // the disabled floor is not found as any kind of body.
    EXPECT_FALSE(world.rayCast({5, 5, 0}, {0, -1, 0}, 10, kAllLayers, true).has_value());
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_LT(world.pose(box).position.y, -1.0f);
}

TEST(PhysicsBodies, ContactBeginsOncePerTouchAndEndsWhenApart) {
    PhysicsWorld world;
    BodyId floor = addFloor(world);
    BodyId box = world.createBody(dynamicBox({0, 1.5f, 0}));
    int begins = 0;
    int ends = 0;
    // The loop covers 2 s, the drop as well as a long rest on the floor. A contact that lasts must
    // not begin again from step to step, and a resting box must not flicker between End and Begin.
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        for (const ContactEvent& event : world.contactEvents()) {
            if (event.phase == ContactPhase::Begin) {
                ++begins;
                EXPECT_EQ(event.a, floor);  // lower index first
                EXPECT_EQ(event.b, box);
                EXPECT_NEAR(event.normal.y, -1.0f, 1e-3f);  // from the box towards the floor
                EXPECT_NEAR(event.point.y, 0.0f, 0.05f);
            }
        }
        ends += countContacts(world, ContactPhase::End);
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);

    // An impulse of 20 on a mass of 2 gives an upward speed of 10, enough to lift the box well
    // clear of the floor within the 0.2 s that follow.
    world.applyImpulse(box, {0, 20, 0});
    for (int i = 0; i < 10; ++i) {
        world.step(kStep);
        ends += countContacts(world, ContactPhase::End);
    }
    EXPECT_EQ(ends, 1);
}

TEST(PhysicsBodies, DestroyedBodyEndsItsContacts) {
    PhysicsWorld world;
    addFloor(world);
    BodyDesc desc = dynamicBox({0, 0.5f, 0});
    // A mark to know the body by after it is gone: the End event comes in the step after the
    // destruction, when the id is no longer valid.
    desc.userData = 77;
    BodyId box = world.createBody(desc);
    for (int i = 0; i < 5; ++i) world.step(kStep);
    world.destroyBody(box);
    world.step(kStep);
    // Exactly one event, so the step after the destruction reports nothing but the end of this
    // touch. The box's user data is on the b side because the floor was created first and has the
    // lower index.
    ASSERT_EQ(world.contactEvents().size(), 1u);
    EXPECT_EQ(world.contactEvents()[0].phase, ContactPhase::End);
    EXPECT_EQ(world.contactEvents()[0].userDataB, 77u);
}

// Three unit cubes in a row along z for rays that start at the origin. The trigger spans z = 1 to
// 2, the near solid 2.5 to 3.5 and the far solid 5.5 to 6.5, so the mask, the trigger flag and the
// length of the ray decide which one is met.
class RayCastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        near_ = world_.createBody(boxDesc({0, 0, 3}, glm::vec3(0.5f)));
        BodyDesc farDesc = boxDesc({0, 0, 6}, glm::vec3(0.5f));
        // On a layer of its own, so that a mask can pick this box although the near one stands in
        // front of it.
        farDesc.layer = 2;
        far_ = world_.createBody(farDesc);
        trigger_ = world_.createBody(boxDesc({0, 0, 1.5f}, glm::vec3(0.5f), BodyKind::Static, true));
    }
    PhysicsWorld world_;
    BodyId near_, far_, trigger_;
};

TEST_F(RayCastTest, HitsTheNearestSolidWithPointNormalAndDistance) {
    // The direction has length 2 on purpose. The distance must still come back in world units
    // (2.5), not in multiples of the given vector (1.25). Triggers are left out by default, so the
    // volume at z = 1 is passed over.
    auto hit = world_.rayCast({0, 0, 0}, {0, 0, 2}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near_);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RayCastTest, MasksAndTriggersChooseWhatCounts) {
    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        BodyId* expected;  // null: no hit
    };
    // The last case ends the ray at 2.0, short of the near face at 2.5, and the one before it asks
    // for a layer that holds no body. The expected ids are pointers into the fixture, so null can
    // stand for a miss.
    const Case cases[] = {
        {kAllLayers, true, 20, &trigger_}, {1u << 2, false, 20, &far_},
        {1u << 2, true, 20, &far_},  // the trigger is on layer 0
        {1u << 5, true, 20, nullptr},      {kAllLayers, false, 2.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        auto hit = world_.rayCast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (hit) {
            EXPECT_EQ(hit->body, *c.expected);
        }
    }
}

}  // namespace
}  // namespace wg
