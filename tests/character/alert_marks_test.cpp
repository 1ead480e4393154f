// Alert marks: above a soldier whose turret has the ranger in its sights, not for other targets,
// not once the soldier is dead, nor while his turret holds its fire.
#include "platform/character/alert_marks.h"

#include <gtest/gtest.h>

#include "platform/character/third_person_player.h"
#include "platform/character/turret.h"
#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

// A layer number, not a mask; the turret's targetLayers needs it shifted, 1 << 8.
constexpr int kRangerLayer = 8;

TEST(AlertMarks, StandAboveSoldiersThatAimAtTheRanger) {
    struct Case {
        const char* what;
        bool targetIsRanger, soldierDead, holdFire;
        bool marked;
    } cases[] = {
        {"aiming at the ranger", true, false, false, true},
        {"aiming at someone else", false, false, false, false},
        {"dead", true, true, false, false},
        {"holding fire", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld kit;
        // The soldier stands on layer 9, outside the turret's mask, so his own gun cannot pick him
        // as a target.
        Health* soldier = kit.dummy("Soldier", {0, 0, 0}, 9);
        SceneObject* gun = kit.world.createObject("Gun");
        gun->setParent(&soldier->object());
        // The gun sits up and forward of the soldier, yet the expected mark is straight above his
        // origin: it follows the soldier, not the gun.
        gun->setLocalPosition({0, 1.4f, 0.3f});
        auto* sphere = gun->add<SphereCollider>();
        sphere->radius = 6;
        sphere->isTrigger = true;
        sphere->rebuild();
        auto* turret = gun->add<Turret>();
        turret->targetLayers = 1 << kRangerLayer;
        // Tiny damage keeps the target alive during the run, so the turret still has something to
        // aim at.
        turret->damage = 0.01f;
        Health* target = kit.dummy("Target", {3, 0, 0}, kRangerLayer);
        // Both kinds of target share the layer and place; only this component makes one the
        // ranger.
        if (c.targetIsRanger) target->object().add<ThirdPersonPlayer>();
        kit.run(0.2);
        // No frame runs after this or the switch-off below, so alertMarks must read the current
        // state.
        if (c.soldierDead) soldier->InstantDeath();
        if (c.holdFire) turret->setEnabled(false);
        std::vector<glm::vec3> marks = alertMarks(kit.world);
        ASSERT_EQ(marks.size(), c.marked ? 1u : 0u);
        if (c.marked) {
            EXPECT_NEAR(glm::distance(marks[0], glm::vec3(0, kAlertMarkHeight, 0)), 0, 1e-4);
        }
    }
}

}  // namespace
}  // namespace wg::kit_test
