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

const glm::quat kIdentity(1, 0, 0, 0);

// A static trigger volume around the origin and a visitor placed outside it.
class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(1.0f), BodyKind::Static, true);
        desc.userData = 100;
        trigger_ = world_.createBody(desc);
    }

    BodyId addVisitor(BodyKind kind, bool trigger = false) {
        BodyDesc desc = boxDesc(kOutside, glm::vec3(0.25f), kind, trigger);
        desc.useGravity = false;
        desc.userData = 200;
        return world_.createBody(desc);
    }

    Phases stepAt(BodyId visitor, glm::vec3 position) {
        world_.setPose(visitor, position, kIdentity);
        world_.step(kStep);
        return phasesOf(world_, trigger_, visitor);
    }

    static constexpr glm::vec3 kOutside{5, 0, 0};
    PhysicsWorld world_;
    BodyId trigger_;
};

TEST_F(TriggerTest, VisitorsOfEveryMovingKindGetEnterStayExit) {
    for (BodyKind kind : {BodyKind::Kinematic, BodyKind::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BodyId visitor = addVisitor(kind);
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{});
        EXPECT_EQ(stepAt(visitor, {0.5f, 0, 0}), (Phases{Enter, Stay}));
        EXPECT_EQ(stepAt(visitor, {-0.5f, 0, 0}), Phases{Stay});
        EXPECT_EQ(stepAt(visitor, {-0.5f, 0, 0}), Phases{Stay});
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{Exit});
        EXPECT_EQ(stepAt(visitor, kOutside), Phases{});
        world_.destroyBody(visitor);
    }
}

TEST_F(TriggerTest, EventsCarryBothUserData) {
    BodyId visitor = addVisitor(BodyKind::Kinematic);
    stepAt(visitor, {0, 0, 0});
    ASSERT_FALSE(world_.triggerEvents().empty());
    EXPECT_EQ(world_.triggerEvents()[0].triggerUserData, 100u);
    EXPECT_EQ(world_.triggerEvents()[0].otherUserData, 200u);
}

TEST_F(TriggerTest, BodyRestingInsideKeepsStayingLongAfterItStopped) {
    physics_test::addFloor(world_);
    BodyDesc desc = boxDesc({0, 0.25f, 0}, glm::vec3(0.25f), BodyKind::Dynamic);
    BodyId resting = world_.createBody(desc);
    for (int i = 0; i < 250; ++i) world_.step(kStep);  // long enough for Bullet to put it to sleep
    EXPECT_EQ(phasesOf(world_, trigger_, resting), Phases{Stay});
}

TEST_F(TriggerTest, StaticSolidInsideAKinematicTriggerIsSeen) {
    BodyDesc desc = boxDesc(kOutside, glm::vec3(0.5f), BodyKind::Kinematic, true);
    BodyId carried = world_.createBody(desc);
    BodyId wall = world_.createBody(boxDesc({10, 0, 0}, glm::vec3(0.5f)));
    world_.setPose(carried, {10, 0, 0.5f}, kIdentity);
    world_.step(kStep);
    EXPECT_EQ(phasesOf(world_, carried, wall), (Phases{Enter, Stay}));
}

TEST_F(TriggerTest, AStaticSolidLeavesAKinematicTriggerByDisablingMovingOrDestruction) {
    enum class Leave { Disable, Move, Destroy };
    for (Leave leave : {Leave::Disable, Leave::Move, Leave::Destroy}) {
        SCOPED_TRACE(static_cast<int>(leave));
        BodyId carried = world_.createBody(boxDesc({10, 0, 0}, glm::vec3(0.5f), BodyKind::Kinematic, true));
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
            EXPECT_TRUE(world_.rayCast({30, 5, 0}, {0, -1, 0}, 10).has_value());
            world_.destroyBody(wall);
        }
        world_.destroyBody(carried);
        world_.step(kStep);
    }
}

TEST_F(TriggerTest, TriggersDoNotReportEachOther) {
    BodyId other = addVisitor(BodyKind::Kinematic, true);
    EXPECT_EQ(stepAt(other, {0, 0, 0}), Phases{});
    EXPECT_TRUE(world_.triggerEvents().empty());
}

TEST_F(TriggerTest, DisablingOrDestroyingAVisitorInsideReportsExit) {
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
        ASSERT_EQ(phasesOf(world_, trigger_, visitor), Phases{Exit});
        EXPECT_EQ(world_.triggerEvents()[0].otherUserData, 200u);
        world_.step(kStep);
        EXPECT_TRUE(world_.triggerEvents().empty());
        if (!destroy) {
            world_.setEnabled(visitor, true);
            world_.step(kStep);
            EXPECT_EQ(phasesOf(world_, trigger_, visitor), (Phases{Enter, Stay}));
            world_.destroyBody(visitor);
            world_.step(kStep);
        }
    }
}

TEST_F(TriggerTest, DisablingTheTriggerReportsExitForItsVisitors) {
    BodyId visitor = addVisitor(BodyKind::Kinematic);
    stepAt(visitor, {0, 0, 0});
    world_.setEnabled(trigger_, false);
    EXPECT_EQ(stepAt(visitor, {0, 0, 0}), Phases{Exit});
    EXPECT_EQ(stepAt(visitor, {0, 0, 0}), Phases{});
}

TEST_F(TriggerTest, IgnoredPairAndSeparatedLayersDoNotReport) {
    BodyId ignored = addVisitor(BodyKind::Kinematic);
    world_.ignoreCollision(trigger_, ignored);
    EXPECT_EQ(stepAt(ignored, {0, 0, 0}), Phases{});

    BodyId layered = addVisitor(BodyKind::Kinematic);
    world_.setLayer(layered, 4);
    world_.setLayerCollision(0, 4, false);
    EXPECT_EQ(stepAt(layered, {0, 0, 0}), Phases{});
    world_.setLayerCollision(0, 4, true);
    EXPECT_EQ(stepAt(layered, {0, 0, 0}), (Phases{Enter, Stay}));
}

TEST_F(TriggerTest, CharacterWalkingThroughEntersAndLeaves) {
    BodyId floor = physics_test::addFloor(world_);
    (void)floor;
    CharacterDesc desc;
    desc.position = {-4, 1.02f, 0};
    CharacterId character = world_.createCharacter(desc);
    BodyId body = world_.characterBody(character);
    std::vector<TriggerPhase> seen;
    for (int i = 0; i < 80; ++i) {
        world_.move(character, {0.1f, -0.01f, 0});
        world_.step(kStep);
        for (TriggerPhase phase : phasesOf(world_, trigger_, body)) {
            if (seen.empty() || seen.back() != phase) seen.push_back(phase);
        }
    }
    EXPECT_EQ(seen, (Phases{Enter, Stay, Exit}));
}

}  // namespace
}  // namespace wg
