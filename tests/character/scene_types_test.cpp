/*
 * Parses scene text written inline, moves the resulting objects into a live world and checks their
 * components, and checks the error text for a field of the wrong type. The fixture registers the
 * physics and character types in one registry and passes it to the parser through the options, so
 * the registry has to be filled before any text is parsed. The parsed roots then belong to a
 * KitWorld, where the first test looks them up by path.
 */
#include <gtest/gtest.h>

#include "engine/physics/register_physics.h"
#include "engine/scenefile/scene_file.h"
#include "platform/character/register_character.h"
#include "platform/character/turret.h"
#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

class KitSceneTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        registerPhysicsComponents(registry);
        registerCharacterKit(registry);
        options.registry = &registry;
    }
    TypeRegistry registry;
    SceneFileOptions options;
};

TEST_F(KitSceneTypes, ALevelOfCollidersAndKitPartsLoadsAndGoesLive) {
    SceneFileResult r = parseSceneText(R"({"objects": [
        {"name": "Failed", "active": false},
        {"name": "Volume", "tag": "Target", "position": [0, 1, 5],
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]},
        {"name": "Hero", "layer": 8, "components": [
            {"type": "CharacterMover", "fields": {"center": [0, 1, 0], "slopeLimit": 40}},
            {"type": "Health", "fields": {"maxHealth": 150, "currentHealth": 90, "activateOnDeath": ["/Failed"]}},
            {"type": "ThirdPersonPlayer"}, {"type": "Footsteps"}]},
        {"name": "Soldier", "components": [{"type": "CapsuleCollider"}, {"type": "RigidBody"},
            {"type": "RigidbodyCharacter"}],
         "children": [{"name": "Gun", "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 8}},
            {"type": "Turret", "fields": {"targetLayers": 256, "fireRate": 3}}]}]}
    ]})",
                                       "scenes/Kit.json", "", options);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    KitWorld kit;
    // Ownership passes to the world here, so later lookups go through kit.world and not through
    // r.roots.
    for (auto& root : r.roots) kit.world.addRoot(std::move(root));
    auto* volume = kit.world.findPath("/Volume")->get<BoxCollider>();
    EXPECT_TRUE(volume->registered());
    EXPECT_TRUE(volume->isTrigger);
    SceneObject* hero = kit.world.findPath("/Hero");
    EXPECT_FLOAT_EQ(hero->get<CharacterMover>()->slopeLimit, 40);
    Health* health = hero->get<Health>();
    ASSERT_EQ(health->activateOnDeath.size(), 1u);
    // The "/Failed" path in the text has become a reference to the object itself, although that
    // object was loaded inactive.
    EXPECT_EQ(health->activateOnDeath[0].get(), kit.world.findPath("/Failed"));
    EXPECT_TRUE(kit.world.findPath("/Soldier")->get<CapsuleCollider>()->registered());
    // 256 is 1 << 8, the bit of the layer Hero is on.
    EXPECT_EQ(kit.world.findPath("/Soldier/Gun")->get<Turret>()->targetLayers, 256);
    // Failed starts with active false, so only the death can have switched it on.
    health->InstantDeath();
    EXPECT_TRUE(kit.world.findPath("/Failed")->activeSelf());
}

TEST_F(KitSceneTypes, BadFieldsAreNamed) {
    SceneFileResult r = parseSceneText(R"({"objects": [{"name": "Ball", "components": [
        {"type": "SphereCollider", "fields": {"radius": "big"}}]}]})",
                                       "scenes/Bad.json", "", options);
    // An assertion that stops the test, because the next lines index errors[0].
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("/Ball"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("radius"), std::string::npos) << r.errors[0];
}

}  // namespace
}  // namespace wg::kit_test
