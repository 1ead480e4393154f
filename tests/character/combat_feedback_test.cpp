// What the fighting leaves for the screen: the ranger's shots and the turrets' shots each leave a
// trace and, where they stop on something, an impact mark of the right surface; the ranger's hits set
// the hit marker, hits on him the hurt flash with where they came from; all of it fades.
#include "platform/character/combat_feedback.h"

#include <gtest/gtest.h>

#include "platform/character/third_person_player.h"
#include "platform/character/turret.h"
#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

constexpr int kRangerLayer = 8;

double now(KitWorld& kit) {
    return kit.world.time().time();
}

// The ranger on a floor at the origin, facing +z, aiming from 1.4 above his feet.
struct RangerRig {
    KitWorld kit;
    SceneObject* hero = nullptr;
    ThirdPersonPlayer* ranger = nullptr;
    RangerRig() {
        kit.floor();
        hero = kit.world.createObject("Ranger");
        hero->setPosition({0, 0.02f, 0});
        auto* mover = hero->add<CharacterMover>();
        mover->center = {0, 1, 0};
        mover->rebuild();
        ranger = hero->add<ThirdPersonPlayer>();
        kit.run(0.2);
    }
    const CombatFeedback& feedback() { return CombatFeedback::of(kit.world); }
};

TEST(CombatFeedback, TheRangersShotLeavesATraceAndMarksWhatItMeets) {
    struct Case {
        const char* what;
        bool body, wall;
        bool impact;
        ImpactSurface surface;
        float endZ;  // where the trace ends
        bool hitMarker;
    } cases[] = {
        {"a body", true, false, true, ImpactSurface::Body, 4.6f, true},
        {"a wall", false, true, true, ImpactSurface::Ground, 4.9f, false},
        {"nothing, out to the range", false, false, false, ImpactSurface::Ground, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RangerRig f;
        if (c.body) f.kit.dummy("Dummy", {0, 1, 5});
        if (c.wall) f.kit.box("Wall", {0, 1, 5}, {4, 4, 0.2f});
        f.ranger->Fire();
        const CombatFeedback& fb = f.feedback();
        ASSERT_EQ(fb.traces().size(), 1u);
        const ShotTrace& t = fb.traces().front();
        EXPECT_EQ(t.shooter, Shooter::Ranger);
        EXPECT_NEAR(t.from.y, 1.42f, 1e-3);
        EXPECT_NEAR(t.to.z, c.endZ, 0.05f);
        EXPECT_GE(t.endedAt, 0.0);
        ASSERT_EQ(fb.impacts().size(), c.impact ? 1u : 0u);
        if (c.impact) {
            EXPECT_EQ(fb.impacts().front().surface, c.surface);
            EXPECT_LT(fb.impacts().front().normal.z, -0.5f);  // facing back at the ranger
        }
        EXPECT_EQ(fb.hitMarker(now(f.kit)) > 0.5f, c.hitMarker);
    }
}

TEST(CombatFeedback, TracesMarkersAndImpactsFadeInTheirTime) {
    RangerRig f;
    f.kit.dummy("Dummy", {0, 1, 5});
    f.ranger->Fire();
    CombatFeedback& fb = CombatFeedback::of(f.kit.world);
    const double shot = now(f.kit);
    EXPECT_FLOAT_EQ(fb.hitMarker(shot), 1.0f);
    EXPECT_NEAR(fb.hitMarker(shot + CombatFeedback::kMarkerLife / 2), 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(fb.hitMarker(shot + CombatFeedback::kMarkerLife + 0.01), 0.0f);
    fb.prune(shot + CombatFeedback::kTraceLife + 0.01);
    EXPECT_TRUE(fb.traces().empty());
    EXPECT_EQ(fb.impacts().size(), 1u);  // the mark outlasts the trace
    fb.prune(shot + CombatFeedback::kImpactLife + 0.01);
    EXPECT_TRUE(fb.impacts().empty());
}

TEST(CombatFeedback, ListsKeepOnlyTheNewestEntries) {
    KitWorld kit;
    CombatFeedback& fb = CombatFeedback::of(kit.world);
    for (size_t i = 0; i < CombatFeedback::kMostTraces + 5; ++i) {
        int id = fb.fired(Shooter::Enemy, {0, 0, 0}, {0, 0, 0}, 0.0);
        fb.impact(Shooter::Enemy, {float(i), 0, 0}, {0, 1, 0}, ImpactSurface::Ground, 0.0);
        fb.stopped(id, {float(i), 0, 0}, 0.0);
    }
    EXPECT_EQ(fb.traces().size(), CombatFeedback::kMostTraces);
    EXPECT_EQ(fb.impacts().size(), CombatFeedback::kMostImpacts);
    EXPECT_FLOAT_EQ(fb.traces().back().to.x, float(CombatFeedback::kMostTraces + 4));
}

// A turret at the origin with a sphere of 6 aiming at the ranger's layer.
struct TurretRig {
    KitWorld kit;
    Turret* turret = nullptr;
    TurretRig() {
        SceneObject* post = kit.world.createObject("Turret");
        auto* sphere = post->add<SphereCollider>();
        sphere->radius = 6;
        sphere->isTrigger = true;
        sphere->rebuild();
        turret = post->add<Turret>();
        turret->targetLayers = 1 << kRangerLayer;
        turret->projectileSpeed = 20;
        kit.run(0.1);
    }
};

TEST(CombatFeedback, ATurretsShotFliesAsATraceAndHurtsOnlyTheRangerWithADirection) {
    for (bool isRanger : {true, false}) {
        SCOPED_TRACE(isRanger ? "the ranger" : "another character");
        TurretRig f;
        Health* target = f.kit.dummy("Target", {4, 0, 0}, kRangerLayer);
        if (isRanger) target->object().add<ThirdPersonPlayer>();
        f.kit.run(0.06);  // fired, part of the way
        const CombatFeedback& fb = CombatFeedback::of(f.kit.world);
        ASSERT_FALSE(fb.traces().empty());
        const ShotTrace first = fb.traces().front();
        EXPECT_EQ(first.shooter, Shooter::Enemy);
        EXPECT_LT(first.endedAt, 0.0) << "still in flight";
        EXPECT_GT(first.to.x, first.from.x);
        EXPECT_LT(first.to.x, 3.6f);
        f.kit.run(0.3);
        EXPECT_GE(fb.traces().front().endedAt, 0.0);
        EXPECT_NEAR(fb.traces().front().to.x, 3.6f, 0.05f);  // on the capsule's near side
        ASSERT_FALSE(fb.impacts().empty());
        EXPECT_EQ(fb.impacts().front().surface, ImpactSurface::Body);
        EXPECT_EQ(fb.hurtFlash(now(f.kit)) > 0.0f, isRanger);
        if (isRanger) {
            EXPECT_NEAR(glm::length(fb.hurtFrom() - glm::vec3(0, 0, 0)), 0, 1e-3);
        }
        EXPECT_FLOAT_EQ(fb.hitMarker(now(f.kit)), 0.0f) << "a turret's hit is no hit marker";
    }
}

}  // namespace
}  // namespace wg::kit_test
