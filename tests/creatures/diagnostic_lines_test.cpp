// The creatures' diagnostic lines are written when something changes, not on every tick of a state
// that lasts.
#include <gtest/gtest.h>

#include "creatures/ai.h"
#include "creatures/innocent_animal.h"
#include "creatures/nav_way_points.h"
#include "engine/physics/collider.h"
#include "platform/character/rigidbody_character.h"
#include "tests/creatures/creature_world.h"

namespace wg::creatures_test {
namespace {

// Counts every time a line was written, repeats included (the log keeps a run of repeats as one
// counted entry).
struct DiagnosticLines : ::testing::Test, CreatureWorld {
    long long linesWith(std::string_view text) {
        long long written = 0;
        for (const LogLine& line : world.log().lines())
            if (line.text.find(text) != std::string::npos) written += line.repeats;
        return written;
    }
};

TEST_F(DiagnosticLines, AnInnocentUnderAttackSaysSoOncePerContact) {
    SceneObject* calf = object("Calf", {0, 0, 0});
    calf->setTag("Innocent");
    calf->add<NavAgent>();
    auto* innocent = calf->add<InnocentAnimal>();
    SceneObject* hyena = object("Hyena", {0, 0, 0});
    hyena->setTag("Enemy");
    auto* body = hyena->add<BoxCollider>();
    start();
    // One contact: entry, then a dwell on every physics step.
    innocent->onTriggerEnter(*body);
    for (int step = 0; step < 50; ++step) innocent->onTriggerDwell(*body);
    EXPECT_EQ(linesWith("UnderAttack"), 1);
    EXPECT_LT(innocent->Health, 100.0f) << "every step of the contact still drains health";
    // The hyena leaves and comes back: a second attack.
    innocent->onTriggerExit(*body);
    for (int step = 0; step < 50; ++step) innocent->onTriggerDwell(*body);
    EXPECT_EQ(linesWith("UnderAttack"), 2);
}

TEST_F(DiagnosticLines, AShootingGunmanNamesHisTargetWhenHeStartsShooting) {
    SceneObject* player = object("Player", {3, 0, 0});
    player->add<RigidbodyCharacter>();
    SceneObject* soldier = object("Soldier", {0, 0, 0});
    soldier->add<NavAgent>()->stoppingDistance = 4;
    soldier->add<AI>()->SafeDistance = 10;
    start();
    run(1);
    EXPECT_EQ(linesWith("target==Player"), 1);
    // Out of reach he chases; back within it he shoots again and says so again.
    player->setPosition({20, 0, 0});
    run(0.1);
    player->setPosition({soldier->position().x + 2, 0, 0});
    run(0.5);
    EXPECT_EQ(linesWith("target==Player"), 2);
}

TEST_F(DiagnosticLines, AnEngagedWaypointSoldierSaysInRangeWhenTheFarChaseBegins) {
    SceneObject* player = object("Player", {0, 0, 35});
    player->setTag("Player");
    SceneObject* soldier = object("Soldier", {0, 0, 0});
    soldier->add<NavAgent>();
    auto* patrol = soldier->add<NavWayPoints>();
    start();
    ASSERT_TRUE(patrol->IsAttack);
    player->setPosition({0, 0, -70});
    run(1);
    EXPECT_EQ(linesWith(" in Range"), 1);
}

}  // namespace
}  // namespace wg::creatures_test
