// A character that dies falls over backwards: its body (the children) lies flat after the fall's
// time, its own object and collider stay put, and with fallOnDeath off, or while alive, nothing moves.
#include <gtest/gtest.h>

#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

struct Fallen {
    glm::vec3 bodyUp;       // the body's up direction in the world
    glm::vec3 bodyCentre;   // the body's place in the world
    glm::vec3 objectPlace;  // the character's own object
};

Fallen afterDeath(bool dies, bool fallOnDeath, double seconds) {
    KitWorld kit;
    Health* h = kit.dummy("Soldier", {2, 0, 3});
    h->fallOnDeath = fallOnDeath;
    SceneObject* body = kit.world.createObject("Hips");
    body->setParent(&h->object());
    body->setLocalPosition({0, 1, 0});
    kit.run(0.1);
    if (dies) h->Damage(1000);
    kit.run(seconds);
    return {body->rotation() * glm::vec3(0, 1, 0), body->position(), h->object().position()};
}

TEST(DeathFall, TheDeadFallFlatBackwardsAndOnlyTheBodyMoves) {
    struct Case {
        const char* what;
        bool dies, falls;
        double seconds;
        glm::vec3 up, centre;
    } cases[] = {
        {"dead, after the fall", true, true, 1.0, {0, 0, -1}, {2, 0, 2}},
        {"alive", false, true, 1.0, {0, 1, 0}, {2, 1, 3}},
        {"dead without the fall", true, false, 1.0, {0, 1, 0}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fallen f = afterDeath(c.dies, c.falls, c.seconds);
        EXPECT_NEAR(glm::distance(f.bodyUp, c.up), 0, 1e-3);
        EXPECT_NEAR(glm::distance(f.bodyCentre, c.centre), 0, 1e-3);
        EXPECT_NEAR(glm::distance(f.objectPlace, glm::vec3(2, 0, 3)), 0, 1e-4);
    }
}

TEST(DeathFall, FallsOverItsTimeNotAtOnce) {
    Fallen half = afterDeath(true, true, DeathFall::kDuration * 0.4);
    // Tipping: no longer upright, not yet flat.
    EXPECT_LT(half.bodyUp.y, 0.95f);
    EXPECT_GT(half.bodyUp.y, 0.05f);
    EXPECT_LT(half.bodyUp.z, 0.0f);
}

}  // namespace
}  // namespace wg::kit_test
