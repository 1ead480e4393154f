// The kill counters behind the death hook, the low-health branch and the health bar.
#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "engine/ui/slider.h"
#include "platform/character/character_hooks.h"
#include "player/check_health.h"
#include "player/enemy_death_count.h"
#include "player/health_slider.h"
#include "player/register_player.h"
#include "tests/mission/props_fixture.h"

namespace wg::testing {
namespace {

// Kills characters and lowers their health in a small level, then reads the task number, the
// completed state and the health bar. A death reaches the counters through the global death hook,
// which looks at the objects above the dying one, so where a character hangs in the tree decides
// who counts it. The low-health branch and the bar instead watch a Health component while frames
// run. The hooks are cleared after each test because they are not part of the world.
struct Hooks : PropsScene {
    TypeRegistry registry;
    void SetUp() override {
        PropsScene::SetUp();
        registerPlayerScripts(registry);  // installs the death hook
    }
    void TearDown() override {
        setDeathHook({});
        setFootstepHook({});
    }
    // The parent matters: a counter on it is the one that sees this enemy die.
    Health* enemy(SceneObject* parent, const std::string& name) { return child(parent, name)->add<Health>(); }
};

TEST_F(Hooks, ExactlyTheTargetDeathCompletesTheLevelAndLaterOnesDoNothing) {
    auto* group = child(level(0), "Group");
    auto* counter = group->add<EnemyDeathCount>();
    counter->HowManyToKill = 3;
    Health* soldier[4];
    for (int i = 0; i < 4; ++i) soldier[i] = enemy(group, "Soldier" + std::to_string(i));
    soldier[0]->InstantDeath();
    // Death by ordinary damage must count just like an instant one.
    soldier[1]->Damage(500);
    EXPECT_FALSE(manager->completed());
    soldier[2]->InstantDeath();
    EXPECT_TRUE(manager->completed());
    soldier[3]->InstantDeath();
    // The fourth death is still counted, but 4 no longer equals the target of 3. The task number
    // stays at 1 because this counter completes the level instead of advancing.
    EXPECT_EQ(counter->HasKilled, 4);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
}

TEST_F(Hooks, NextSceneCounterAdvancesTheTaskInsteadAndZeroNeverFires) {
    auto* group = child(level(0), "Group");
    auto* counter = group->add<EnemyDeathCount>();
    counter->HowManyToKill = 1;
    counter->hasNextScene = true;
    enemy(group, "Boss")->InstantDeath();
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    EXPECT_FALSE(manager->completed());
    auto* idle = child(level(0), "Idle");
    // The count is 1 after the first death and goes on to 3, so it never equals a target of 0.
    idle->add<EnemyDeathCount>()->HowManyToKill = 0;
    for (int i = 0; i < 3; ++i) enemy(idle, "Guard" + std::to_string(i))->InstantDeath();
    EXPECT_FALSE(manager->completed());
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
}

TEST_F(Hooks, ParentCountsBeforeGrandparentAndNothingElseCounts) {
    auto* top = child(level(0), "Top");
    auto* squad = child(top, "Squad");
    auto* squadCounter = squad->add<EnemyDeathCount>();
    auto* topCounter = top->add<EnemyDeathCount>();
    squadCounter->HowManyToKill = 1;
    // Gives the two counters different effects: the squad's moves the task from 1 to 2, the top
    // one completes the level.
    squadCounter->hasNextScene = true;
    topCounter->HowManyToKill = 1;
    // When the grandparent's counter runs, the parent's advance must already have happened.
    int taskSeenByTop = 0;
    auto* soldier = child(squad, "Soldier");
    soldier->add<EnemyDeathCount>()->HowManyToKill = 1;  // on the dying character: not counted
    auto* health = soldier->add<Health>();
    // Replaces the hook from SetUp, so it has to call onDeath itself or no counter would run. It
    // refers to locals of this test and must not be called after it; TearDown clears it.
    setDeathHook([&](Health& dying) {
        EnemyDeathCount::onDeath(dying);
        taskSeenByTop = tasks->CurrentTaskNumber;
    });
    health->InstantDeath();
    EXPECT_EQ(squadCounter->HasKilled, 1);
    EXPECT_EQ(topCounter->HasKilled, 1);
    EXPECT_EQ(soldier->get<EnemyDeathCount>()->HasKilled, 0);
    EXPECT_EQ(taskSeenByTop, 2);
    EXPECT_TRUE(manager->completed());
}

TEST_F(Hooks, TopLevelCharacterDiesWithoutTouchingACounter) {
    auto* counter = level(0)->add<EnemyDeathCount>();
    counter->HowManyToKill = 1;
    // Has no parent, so the hook finds nothing to search. The listener shows that the death still
    // runs its course.
    auto* loner = world.createObject("Loner")->add<Health>();
    bool listened = false;
    loner->addDeathListener(*loner, [&](Health&) { listened = true; });
    loner->InstantDeath();
    EXPECT_TRUE(listened);
    EXPECT_EQ(counter->HasKilled, 0);
}

TEST_F(Hooks, LowHealthBranchFiresAtTwoNotAboveAndOnlyOnce) {
    auto* hero = child(level(0), "Hero");
    auto* health = hero->add<Health>();
    auto* check = hero->add<CheckHealth>();
    check->SceneNumToSwitch = 4;
    // The script finds the Health on its own object during this first frame.
    world.frame(kFrame);
    EXPECT_EQ(check->Hp.get(), health);
    // Just above the threshold nothing happens even after half a second, while exactly 2 fires
    // within one frame.
    health->currentHealth = 2.01f;
    run(0.5);
    EXPECT_FALSE(check->hasSwitched);
    health->currentHealth = 2.0f;
    world.frame(kFrame);
    EXPECT_TRUE(check->hasSwitched);
    EXPECT_EQ(tasks->CurrentTaskNumber, 4);
    // The task number changes at once, but the task shown is checked only after this wait.
    run(1.05);
    EXPECT_EQ(shownTask(), 4);
    health->currentHealth = 1;
    run(0.2);
    health->currentHealth = 100;
    run(0.2);
    EXPECT_EQ(tasks->CurrentTaskNumber, 4);
}

TEST_F(Hooks, LatchSetInTheSceneDisablesTheBranch) {
    auto* hero = child(level(0), "Hero");
    // Health 0 is far below the threshold, so only the preset latch can hold the branch back.
    hero->add<Health>()->currentHealth = 0;
    hero->add<CheckHealth>()->hasSwitched = true;
    run(0.2);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
}

TEST_F(Hooks, HealthBarTakesTheRangeAndFollowsEveryPhysicsStep) {
    auto* hero = child(level(0), "Hero");
    auto* health = hero->add<Health>();
    health->maxHealth = 150;
    health->currentHealth = 90;
    // Two levels below the hero, so the search has to go deeper than direct children.
    auto* bar = child(child(hero, "Canvas"), "Bar")->add<Slider>();
    // The maximum of 20 must give way to maxHealth, while the minimum of 10 must survive.
    bar->setRange(10, 20);
    hero->add<HealthSlider>();
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(bar->maxValue(), 150);
    EXPECT_FLOAT_EQ(bar->minValue(), 10);
    EXPECT_FLOAT_EQ(bar->value(), 90);
    health->Damage(40);
    // Long enough for a physics step, which is when the bar takes over the health: 90 - 40 = 50.
    run(0.05);
    EXPECT_FLOAT_EQ(bar->value(), 50);
    health->InstantDeath();
    run(0.05);
    EXPECT_FLOAT_EQ(bar->value(), 10);  // 0, held at the designer's minimum
}

TEST_F(Hooks, HealthBarWithoutASliderStaysIdle) {
    auto* hero = child(level(0), "Hero");
    hero->add<Health>();
    hero->add<HealthSlider>();
    run(0.1);
    // Added after the script has started without a slider. It stays at 0, which shows that the
    // search is not repeated.
    auto* late = child(hero, "Late")->add<Slider>();
    hero->get<Health>()->Damage(30);
    run(0.1);
    EXPECT_FLOAT_EQ(late->value(), 0);
}

}  // namespace
}  // namespace wg::testing
