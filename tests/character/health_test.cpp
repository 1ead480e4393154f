/*
 * Checks how damage leads to death, and that death happens once. Each test counts or records calls
 * through the global death hook, whose order against listeners and the activateOnDeath objects
 * matters. The hook is cleared by KitWorld's destructor, so captured locals are not called in a
 * later test.
 */
#include <gtest/gtest.h>

#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

TEST(Health, DamageLowersAndDiesOnceAtZero) {
    struct Case {
        const char* name;
        std::vector<float> damage;
        float expected;
        bool dead;
    };
    // Health starts at 100, so 30 and 20 leave 50, while 250 stops at 0 rather than going to -150.
    const Case cases[] = {
        {"some damage", {30, 20}, 50, false},
        {"exactly to zero", {60, 40}, 0, true},
        {"past zero stops at zero", {250}, 0, true},
        {"not positive is ignored", {-20, 0}, 100, false},
        {"after death nothing more", {100, 10}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld kit;
        int deaths = 0;
        setDeathHook([&](Health&) { ++deaths; });
        Health* h = kit.world.createObject("Hero")->add<Health>();
        for (float d : c.damage) h->Damage(d);
        EXPECT_FLOAT_EQ(h->currentHealth, c.expected);
        EXPECT_EQ(h->isDead(), c.dead);
        // In the last case the second hit lands on a dead character and must not call the hook
        // again.
        EXPECT_EQ(deaths, c.dead ? 1 : 0);
    }
}

TEST(Health, TheDeathHookComesBeforeTheNotificationAndTheOnDeathObjects) {
    KitWorld kit;
    SceneObject* failure = kit.world.createObject("LevelFailed");
    failure->setActive(false);
    Health* h = kit.world.createObject("Hero")->add<Health>();
    h->activateOnDeath = {failure, nullptr};  // an empty entry is skipped
    std::vector<std::string> order;
    setDeathHook([&](Health& dying) {
        order.push_back(failure->activeSelf() ? "hook after objects" : "hook");
        EXPECT_EQ(&dying, h);
    });
    h->addDeathListener(
        *h, [&](Health&) { order.push_back(failure->activeSelf() ? "listener after objects" : "listener"); });
    h->InstantDeath();
    // The second call changes nothing: the order below holds one hook and one listener entry.
    h->InstantDeath();
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "listener"}));
    EXPECT_TRUE(failure->activeSelf());
    EXPECT_FLOAT_EQ(h->currentHealth, 0);
}

TEST(Health, ADirectLoweringStartsNoDeathButTheNextDamageDoes) {
    KitWorld kit;
    int deaths = 0;
    setDeathHook([&](Health&) { ++deaths; });
    Health* h = kit.world.createObject("Hero")->add<Health>();
    h->currentHealth = 5;
    // Leaves -5 by plain assignment, which nothing watches; death starts only inside the next
    // Damage call.
    h->currentHealth -= 10;
    kit.run(0.1);
    EXPECT_EQ(deaths, 0);
    h->Damage(1);
    EXPECT_EQ(deaths, 1);
}

TEST(Health, AHookThatDestroysTheCharacterEndsTheDeathCleanly) {
    KitWorld kit;
    SceneObject* hero = kit.world.createObject("Hero");
    SceneObject* after = kit.world.createObject("After");
    after->setActive(false);
    Health* h = hero->add<Health>();
    h->activateOnDeath = {after};
    // The Health is destroyed while its own InstantDeath is still running, so h must not be used
    // afterwards. The remaining steps of the death are dropped, and "After" stays inactive.
    setDeathHook([&](Health& dying) { kit.world.destroyImmediate(&dying.object()); });
    h->InstantDeath();
    EXPECT_FALSE(after->activeSelf());
    kit.run(0.05);
}

}  // namespace
}  // namespace wg::kit_test
