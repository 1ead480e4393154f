/*
 * Checks which trigger events PhysicsWorld reports as bodies enter, remain in and leave trigger
 * volumes. The TriggerTest cases run twice, once with a trigger that hears everything and once
 * with one that hears a single layer, and expect the same events from both. A test places a body
 * with setPose, takes one step and reads the phases of that step, since the event list covers the
 * latest step alone. A first overlapping step gives Enter and Stay together, later ones give Stay,
 * and the first step apart gives Exit. The tests after the fixture cover TriggerInterest itself:
 * when a pair is made, what happens when it changes, and how rays treat such triggers.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/physics/physics_test_support.h"

namespace wg {
namespace {

using physics_test::boxDesc;
using physics_test::kStep;
using physics_test::phasesOf;
using Phases = std::vector<TriggerPhase>;
constexpr TriggerPhase Enter = TriggerPhase::Enter;
constexpr TriggerPhase Stay = TriggerPhase::Stay;
constexpr TriggerPhase Exit = TriggerPhase::Exit;

// glm's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

// A trigger that hears every body, and one that hears layer 0 only (it lives apart from the
// world's broadphase, with the bodies it may meet): both must report the same.
struct Hearing {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores, so no spaces here.
    const char* name;
    TriggerInterest interest;
};

// A static trigger volume around the origin and a visitor placed outside it.
class TriggerTest : public ::testing::TestWithParam<Hearing> {
  protected:
    void SetUp() override {
        BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(1.0f), BodyKind::Static, true);
        // The trigger is marked 100 and visitors 200, so an event with its two sides swapped would
        // be noticed.
        desc.userData = 100;
        desc.interest = GetParam().interest;
        trigger_ = world_.createBody(desc);
    }

    // For tests that need a trigger of their own. It takes the interest of the current run, or
    // such a test would check the same trigger twice. The size is in half extents.
    static BodyDesc triggerDesc(glm::vec3 position, glm::vec3 size, BodyKind kind) {
        BodyDesc desc = boxDesc(position, size, kind, true);
        desc.interest = GetParam().interest;
        return desc;
    }

    // Created outside the volume, so that the first overlap is made by a later stepAt. Gravity is
    // off so that a dynamic visitor stays at the height it was put at.
    BodyId addVisitor(BodyKind kind, bool trigger = false) {
        BodyDesc desc = boxDesc(kOutside, glm::vec3(0.25f), kind, trigger);
        desc.useGravity = false;
        desc.userData = 200;
        return world_.createBody(desc);
    }

    // Returns what this one step reported for the fixture's trigger and the visitor. Giving the
    // same position again simply lets another step pass.
    Phases stepAt(BodyId visitor, glm::vec3 position) {
        world_.setPose(visitor, position, kIdentity);
        world_.step(kStep);
        return phasesOf(world_, trigger_, visitor);
    }

    // The visitor's near side is at 5 - 0.25 = 4.75, well away from the volume's face at 1.
    static constexpr glm::vec3 kOutside{5, 0, 0};
    PhysicsWorld world_;
    BodyId trigger_;
};

TEST_P(TriggerTest, VisitorsOfEveryMovingKindGetEnterStayExit) {
    for (BodyKind kind : {BodyKind::Kinematic, BodyKind::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BodyId visitor = addVisitor(kind);
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{});
        // Entering gives two events in one step. Moving about inside gives Stay alone, and leaving
        // gives Exit without a last Stay.
        EXPECT_EQ(stepAt(visitor, {0.5f, 0, 0}), (Phases{Enter, Stay}));
        EXPECT_EQ(stepAt(visitor, {-0.5f, 0, 0}), Phases{Stay});
        EXPECT_EQ(stepAt(visitor, {-0.5f, 0, 0}), Phases{Stay});
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{Exit});
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{});
        // Takes the visitor out before the next kind gets its turn with the same trigger.
        world_.destroyBody(visitor);
    }
}

TEST_P(TriggerTest, EventsCarryBothUserData) {
    BodyId visitor = addVisitor(BodyKind::Kinematic);
    stepAt(visitor, {0, 0, 0});
    ASSERT_FALSE(world_.triggerEvents().empty());
    EXPECT_EQ(world_.triggerEvents()[0].triggerUserData, 100u);
    EXPECT_EQ(world_.triggerEvents()[0].otherUserData, 200u);
}

TEST_P(TriggerTest, BodyRestingInsideKeepsStayingLongAfterItStopped) {
    physics_test::addFloor(world_);
    // The box of half extent 0.25 stands on the floor at y = 0, in the middle of the volume. Once
    // asleep it no longer moves, so the Stay must come from the lasting overlap and not from
    // motion.
    BodyDesc desc = boxDesc({0, 0.25f, 0}, glm::vec3(0.25f), BodyKind::Dynamic);
    BodyId resting = world_.createBody(desc);
    for (int i = 0; i < 250; ++i) world_.step(kStep);  // long enough for Bullet to put it to sleep
    EXPECT_EQ(phasesOf(world_, trigger_, resting), Phases{Stay});
}

TEST_P(TriggerTest, StaticSolidInsideAKinematicTriggerIsSeen) {
    BodyId carried = world_.createBody(triggerDesc(kOutside, glm::vec3(0.5f), BodyKind::Kinematic));
    BodyId wall = world_.createBody(boxDesc({10, 0, 0}, glm::vec3(0.5f)));
    // The trigger is brought to the wall, which itself never moves. The two overlap by half a unit
    // along z.
    world_.setPose(carried, {10, 0, 0.5f}, kIdentity);
    world_.step(kStep);
    EXPECT_EQ(phasesOf(world_, carried, wall), (Phases{Enter, Stay}));
}

TEST_P(TriggerTest, AStaticSolidLeavesAKinematicTriggerByDisablingMovingOrDestruction) {
    enum class Leave { Disable, Move, Destroy };
    // Each round builds its own trigger and wall, already overlapping, and takes the wall away in
    // a different manner. The Exit must come in the next step in all three, even when the wall no
    // longer exists.
    for (Leave leave : {Leave::Disable, Leave::Move, Leave::Destroy}) {
        SCOPED_TRACE(static_cast<int>(leave));
        BodyId carried = world_.createBody(triggerDesc({10, 0, 0}, glm::vec3(0.5f), BodyKind::Kinematic));
        BodyId wall = world_.createBody(boxDesc({10, 0, 0.5f}, glm::vec3(0.5f)));
        world_.step(kStep);
        ASSERT_EQ(phasesOf(world_, carried, wall), (Phases{Enter, Stay}));
        if (leave == Leave::Disable) world_.setEnabled(wall, false);
        if (leave == Leave::Move) world_.setPose(wall, {30, 0, 0}, kIdentity);
        if (leave == Leave::Destroy) world_.destroyBody(wall);
        world_.step(kStep);
        EXPECT_EQ(phasesOf(world_, carried, wall), Phases{Exit});
        if (leave == Leave::Disable) {  // and comes back when enabled again
            world_.setEnabled(wall, true);
            world_.step(kStep);
            EXPECT_EQ(phasesOf(world_, carried, wall), (Phases{Enter, Stay}));
            world_.destroyBody(wall);
        }
        if (leave == Leave::Move) {
            // Moving the wall ended the overlap but must not have lost the body: a ray still finds
            // it at its new place.
            EXPECT_TRUE(world_.rayCast({30, 5, 0}, {0, -1, 0}, 10).has_value());
            world_.destroyBody(wall);
        }
        world_.destroyBody(carried);
        // Uses up the events of the destroyed bodies before the next round makes new ones.
        world_.step(kStep);
    }
}

TEST_P(TriggerTest, TriggersDoNotReportEachOther) {
    BodyId other = addVisitor(BodyKind::Kinematic, true);
    EXPECT_EQ(stepAt(other, {0, 0, 0}), Phases{});
    // phasesOf looks at the pair with the fixture's trigger as the trigger side. The empty list
    // rules out the other direction too.
    EXPECT_TRUE(world_.triggerEvents().empty());
}

TEST_P(TriggerTest, DisablingOrDestroyingAVisitorInsideReportsExit) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        BodyId visitor = addVisitor(BodyKind::Kinematic);
        stepAt(visitor, {0, 0, 0});
        if (destroy) {
            world_.destroyBody(visitor);
        } else {
            world_.setEnabled(visitor, false);
        }
        world_.step(kStep);
        // The id of a destroyed visitor still matches the one in the event, and the user data
        // below is still delivered, so a listener can tell who left.
        ASSERT_EQ(phasesOf(world_, trigger_, visitor), Phases{Exit});
        EXPECT_EQ(world_.triggerEvents()[0].otherUserData, 200u);
        world_.step(kStep);
        // The exit is reported once and not repeated in later steps.
        EXPECT_TRUE(world_.triggerEvents().empty());
        if (!destroy) {
            // The visitor is enabled where it was, inside the volume, without being moved. That
            // counts as a new entry.
            world_.setEnabled(visitor, true);
            world_.step(kStep);
            EXPECT_EQ(phasesOf(world_, trigger_, visitor), (Phases{Enter, Stay}));
            world_.destroyBody(visitor);
            world_.step(kStep);
        }
    }
}

TEST_P(TriggerTest, DisablingTheTriggerReportsExitForItsVisitors) {
    BodyId visitor = addVisitor(BodyKind::Kinematic);
    stepAt(visitor, {0, 0, 0});
    // With the trigger off, the visitor that stays in place gets one Exit and then silence.
    world_.setEnabled(trigger_, false);
    EXPECT_EQ(stepAt(visitor, {0, 0, 0}), Phases{Exit});
    EXPECT_EQ(stepAt(visitor, {0, 0, 0}), Phases{});
}

TEST_P(TriggerTest, IgnoredPairAndSeparatedLayersDoNotReport) {
    BodyId ignored = addVisitor(BodyKind::Kinematic);
    // Set before the visitor first comes near, so no pair may ever be reported.
    world_.ignoreCollision(trigger_, ignored);
    EXPECT_EQ(stepAt(ignored, {0, 0, 0}), Phases{});

    BodyId layered = addVisitor(BodyKind::Kinematic);
    world_.setLayer(layered, 4);
    // Layer 0 is the trigger's. Switched off before the overlap and on again during it, the pair
    // must then be found with the visitor standing still. In the layer0 run the trigger does not
    // hear layer 4, but the visitor's default interest hears everything, and one side is enough.
    world_.setLayerCollision(0, 4, false);
    EXPECT_EQ(stepAt(layered, {0, 0, 0}), Phases{});
    world_.setLayerCollision(0, 4, true);
    EXPECT_EQ(stepAt(layered, {0, 0, 0}), (Phases{Enter, Stay}));
}

TEST_P(TriggerTest, CharacterWalkingThroughEntersAndLeaves) {
    BodyId floor = physics_test::addFloor(world_);
    (void)floor;
    CharacterDesc desc;
    desc.position = {-4, 1.02f, 0};
    CharacterId character = world_.createCharacter(desc);
    // A character is seen by triggers through a body of its own, and the events carry that body's
    // id.
    BodyId body = world_.characterBody(character);
    std::vector<TriggerPhase> seen;
    // 80 moves of 0.1 carry the character from x = -4 to about 4, right through the volume between
    // -1 and 1.
    for (int i = 0; i < 80; ++i) {
        world_.move(character, {0.1f, -0.01f, 0});
        world_.step(kStep);
        for (TriggerPhase phase : phasesOf(world_, trigger_, body)) {
            // Stores a phase just when it differs from the last one, so the many Stay steps shrink
            // to one and the result does not depend on the walking speed.
            if (seen.empty() || seen.back() != phase) seen.push_back(phase);
        }
    }
    EXPECT_EQ(seen, (Phases{Enter, Stay, Exit}));
}

// The three fields of TriggerInterest are the body's own tags, the layers it hears and the tags it
// hears. The second run therefore hears layer 0 and no tags.
INSTANTIATE_TEST_SUITE_P(Hearings, TriggerTest,
                         ::testing::Values(Hearing{"everything", TriggerInterest{}},
                                           Hearing{"layer0", TriggerInterest{0, 1u << 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger pair is made when either side hears the other, by layer or by tag, and only then.
TEST(TriggerInterest, APairIsMadeOnlyWhenOneSideHearsTheOther) {
    constexpr uint64_t kPlayer = 1u << 0, kEnemy = 1u << 1;
    constexpr uint8_t kPlayerLayer = 8;
    // Carries the enemy tag and hears nothing. A pair with it needs the visitor to do the hearing,
    // through the trigger's layer 0 or its enemy tag.
    const TriggerInterest deaf{kEnemy, 0, 0};
    struct Case {
        const char* name;
        TriggerInterest trigger;
        TriggerInterest visitor;
        BodyKind triggerKind;
        bool paired;
    };
    // In the case of other tags the visitor listens to layer 5 and to its own tag, neither of
    // which the trigger has, so hearing something is not enough. The kinds of trigger vary because
    // the rule must not depend on how the trigger moves.
    const Case cases[] = {
        {"both hear all", TriggerInterest{}, TriggerInterest{}, BodyKind::Static, true},
        {"neither hears", deaf, TriggerInterest{kPlayer, 0, 0}, BodyKind::Static, false},
        {"trigger hears the visitor's layer", TriggerInterest{kEnemy, 1u << kPlayerLayer, 0},
         TriggerInterest{kPlayer, 0, 0}, BodyKind::Static, true},
        {"trigger hears another layer", TriggerInterest{kEnemy, 1u << 3, 0}, TriggerInterest{kPlayer, 0, 0},
         BodyKind::Kinematic, false},
        {"trigger hears the visitor's tag", TriggerInterest{kEnemy, 0, kPlayer}, TriggerInterest{kPlayer, 0, 0},
         BodyKind::Kinematic, true},
        {"visitor hears the trigger's tag", deaf, TriggerInterest{kPlayer, 0, kEnemy}, BodyKind::Static, true},
        {"visitor hears the trigger's layer", deaf, TriggerInterest{kPlayer, 1u << 0, 0}, BodyKind::Kinematic,
         true},
        {"visitor hears other tags", deaf, TriggerInterest{kPlayer, 1u << 5, kPlayer}, BodyKind::Static, false},
        {"a simulated trigger", deaf, TriggerInterest{kPlayer, 0, 0}, BodyKind::Dynamic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // One case has a dynamic trigger, which would otherwise fall away from the visitor.
        world.setGravity({0, 0, 0});
        BodyDesc triggerDesc = boxDesc({0, 0, 0}, glm::vec3(1.0f), c.triggerKind, true);
        triggerDesc.interest = c.trigger;
        const BodyId trigger = world.createBody(triggerDesc);
        BodyDesc visitorDesc = boxDesc({5, 0, 0}, glm::vec3(0.25f), BodyKind::Kinematic);
        visitorDesc.layer = kPlayerLayer;
        visitorDesc.interest = c.visitor;
        const BodyId visitor = world.createBody(visitorDesc);
        // A step while apart, so that the visitor then arrives in a world where both bodies are
        // already known.
        world.step(kStep);
        world.setPose(visitor, {0.5f, 0, 0}, kIdentity);
        world.step(kStep);
        EXPECT_EQ(phasesOf(world, trigger, visitor), c.paired ? (Phases{Enter, Stay}) : Phases{});
        world.setPose(visitor, {5, 0, 0}, kIdentity);
        world.step(kStep);
        // A pair that was never made must not report an Exit either.
        EXPECT_EQ(phasesOf(world, trigger, visitor), c.paired ? Phases{Exit} : Phases{});
    }
}

// Hearing more from a body already inside: the pair is sought at once, without waiting for the
// bodies to move.
TEST(TriggerInterest, HearingMoreFindsABodyAlreadyInside) {
    PhysicsWorld world;
    BodyDesc triggerDesc = boxDesc({0, 0, 0}, glm::vec3(1.0f), BodyKind::Static, true);
    triggerDesc.interest = TriggerInterest{0, 1u << 3, 0};
    const BodyId trigger = world.createBody(triggerDesc);
    BodyDesc visitorDesc = boxDesc({0.5f, 0, 0}, glm::vec3(0.25f), BodyKind::Kinematic);
    // The visitor hears nothing, so the pair depends on the trigger alone. With the default
    // interest the visitor would hear the trigger and the first step would already report an
    // entry.
    visitorDesc.interest = TriggerInterest{0, 0, 0};
    const BodyId visitor = world.createBody(visitorDesc);
    world.step(kStep);
    EXPECT_EQ(phasesOf(world, trigger, visitor), Phases{});
    // The visitor is on the default layer 0, which the trigger now hears. Neither body has moved
    // since the first step, yet the next one must report the entry.
    world.setTriggerInterest(trigger, TriggerInterest{0, 1u << 0, 0});
    world.step(kStep);
    EXPECT_EQ(phasesOf(world, trigger, visitor), (Phases{Enter, Stay}));
}

// A ray that takes triggers meets one kept apart from the world's broadphase.
TEST(TriggerInterest, RaysThatTakeTriggersMeetTriggersOfFewPartners) {
    PhysicsWorld world;
    BodyDesc desc = boxDesc({5, 0, 0}, glm::vec3(1.0f), BodyKind::Kinematic, true);
    // It listens to a layer on which no body stands, so it has no partners at all. Rays must find
    // it all the same.
    desc.interest = TriggerInterest{0, 1u << 3, 0};
    desc.userData = 7;
    world.createBody(desc);
    world.createBody(boxDesc({9, 0, 0}, glm::vec3(1.0f)));
    auto through = world.rayCast({0, 0, 0}, {1, 0, 0}, 20, kAllLayers, true);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->userData, 7u);
    // The trigger's near face is at 5 - 1 = 4. The second ray leaves triggers out by default, goes
    // through it and stops at the solid's face, 9 - 1 = 8.
    EXPECT_NEAR(through->distance, 4.0f, 1e-3f);
    auto solid = world.rayCast({0, 0, 0}, {1, 0, 0}, 20);
    ASSERT_TRUE(solid.has_value());
    EXPECT_NEAR(solid->distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace wg
