// A scene with prefabs, overrides, records, enums, references and events builds the objects it describes.
#include <gtest/gtest.h>

#include "engine/scenefile/scene_file.h"
#include "tests/scenefile/scene_test_types.h"

namespace wg::scenetest {
namespace {

// References here start at the prefab's own root, so "/Body/Gun" means the Gun of whichever
// instance is built. The mood is given as the number 3, where the scene below uses the name.
constexpr const char* kTurretPrefab = R"({
  "name": "Turret", "tag": "Enemy",
  "components": [ { "type": "TSpawner", "fields": {
      "count": 2, "mood": 3, "health": "/Body#THealth", "target": "/Body/Gun" } } ],
  "children": [ { "name": "Body", "components": [ { "type": "THealth", "fields": { "max": 50 } } ],
                  "children": [ { "name": "Gun", "active": false } ] } ]
})";

// A prefab whose root is an instance of another: a variant with its own value.
constexpr const char* kHeavyTurretPrefab = R"({
  "prefab": "Turret", "name": "Heavy", "overrides": { "Body": { "fields": { "THealth": { "max": 900 } } } }
})";

// The manager's references point at objects that stand later in the text, such as "/Arena/Spawn"
// in the last root, so they can be resolved only after the whole tree is built. The two children
// called Dup share a name without harm, since no reference goes through them.
constexpr const char* kArenaScene = R"({
  "name": "Arena", "settings": { "fog": true },
  "objects": [
    { "name": "Manager", "tag": "GameController", "layer": 5,
      "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [ { "type": "TSpawner", "enabled": false, "fields": {
          "count": 7, "rate": 0.5, "label": "main", "armed": true, "mood": "Angry",
          "offset": [1, 0, -1], "colour": [1, 0.5, 0],
          "first": { "time": 1.5, "count": 3, "spawn": "/Arena/Spawn" },
          "waves": [ { "time": 2, "count": 1, "spawn": "/Level/Turret1/Body/Gun" },
                     { "time": 4, "count": 2, "spawn": null } ],
          "target": "/Level/Turret1", "health": "/Level/Turret1/Body",
          "onFire": [ { "target": "/Level/Turret1#TSpawner", "method": "SetCount", "arg": 9 },
                      { "target": "/Manager", "method": "Fire" } ] } } ] },
    { "name": "Level", "active": false, "children": [
        { "prefab": "Turret", "name": "Turret1", "position": [5, 0, 0],
          "overrides": { ".": { "tag": "Boss", "enabled": { "TSpawner": false } }, "Body/Gun": { "active": true },
                         "Body": { "fields": { "THealth": { "max": 500 } } } },
          "components": [ { "type": "TMarker" } ],
          "children": [ { "name": "Flag" } ] },
        { "prefab": "Turret",
          "overrides": { ".": { "fields": { "TSpawner": { "target": "/Manager" } } } } },
        { "prefab": "HeavyTurret" } ] },
    { "name": "Arena", "children": [ { "name": "Spawn" }, { "name": "Dup" }, { "name": "Dup" } ] }
  ]
})";

// Every test gets the arena parsed afresh, so a test may change the objects, as the one for events
// does, without touching the others.
class SceneRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The types must be registered before parsing, because the scene text names its components
        // by their registered names.
        registerTestTypes(registry);
        assets.write("prefabs/Turret.json", kTurretPrefab);
        assets.write("prefabs/HeavyTurret.json", kHeavyTurretPrefab);
        SceneFileOptions options;
        options.registry = &registry;
        result = parseSceneText(kArenaScene, "scenes/Arena.json", assets.dir(), options);
        // A fatal failure in SetUp keeps the test body from running, so the tests can index the
        // three roots without checking again.
        ASSERT_TRUE(result.ok()) << result.errors.front();
        ASSERT_EQ(result.roots.size(), 3u);
    }
    SceneObject& root(size_t i) { return *result.roots[i]; }

    // Members are destroyed in reverse order, so the parsed objects go first, while the registry
    // that was used to build them still exists.
    TypeRegistry registry;
    TempAssets assets{"roundtrip"};
    SceneFileResult result;
};

TEST_F(SceneRoundTrip, ObjectKeysAndTransforms) {
    EXPECT_EQ(result.name, "Arena");
    EXPECT_EQ(result.settings["fog"], true);
    SceneObject& manager = root(0);
    EXPECT_EQ(manager.name(), "Manager");
    EXPECT_EQ(manager.tag(), "GameController");
    EXPECT_EQ(manager.layer(), 5);
    EXPECT_EQ(manager.localPosition(), glm::vec3(1, 2, 3));
    // The angle is compared with a tolerance, as a rotation need not come back bit for bit.
    EXPECT_NEAR(manager.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(manager.localScale(), glm::vec3(2, 2, 2));
    // Level is switched off in the file, while Manager has no such key and is active by default.
    EXPECT_FALSE(root(1).activeSelf());
    EXPECT_TRUE(manager.activeSelf());
    EXPECT_EQ(manager.world(), nullptr);  // detached: nothing has run yet
}

TEST_F(SceneRoundTrip, FieldsRecordsAndEnums) {
    auto* s = root(0).get<TSpawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->rate, 0.5f);
    EXPECT_EQ(s->label, "main");
    EXPECT_TRUE(s->armed);
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->offset, glm::vec3(1, 0, -1));
    // The file gives three numbers for a four-part colour, and the last part reads 1.
    EXPECT_EQ(s->colour, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(s->first.time, 1.5f);
    EXPECT_EQ(s->first.count, 3);
    ASSERT_EQ(s->waves.size(), 2u);
    EXPECT_EQ(s->waves[1].count, 2);
    // A null in the file gives an empty reference and is no error.
    EXPECT_FALSE(s->waves[1].spawn);
    // The reference starts at the root object named Arena, the third one, and not at the scene,
    // which has the same name.
    EXPECT_EQ(s->first.spawn.get(), root(2).child(0));
}

TEST_F(SceneRoundTrip, PrefabInstancesWithOverridesAndAdditions) {
    SceneObject& level = root(1);
    // The three children are the two Turret instances and the HeavyTurret, in the order of the
    // file.
    ASSERT_EQ(level.childCount(), 3u);
    SceneObject* t1 = level.child(0);
    SceneObject* t2 = level.child(1);
    EXPECT_EQ(t1->name(), "Turret1");
    // The second instance gives no name of its own and so keeps the one from the prefab.
    EXPECT_EQ(t2->name(), "Turret");
    EXPECT_EQ(t1->tag(), "Boss");
    EXPECT_EQ(t2->tag(), "Enemy");
    EXPECT_EQ(t1->localPosition(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(t1->find("Body/Gun")->activeSelf());
    EXPECT_FALSE(t2->find("Body/Gun")->activeSelf());
    // The prefab says 50 and the override 500. The second instance must still read 50 further
    // down, which shows that an override stays with its own instance.
    EXPECT_EQ(t1->find("Body")->get<THealth>()->max, 500);
    EXPECT_FALSE(t1->get<TSpawner>()->enabled()) << "an override switched the component off";
    EXPECT_TRUE(t2->get<TSpawner>()->enabled());
    EXPECT_EQ(t2->find("Body")->get<THealth>()->max, 50);
    EXPECT_NE(t1->get<TMarker>(), nullptr);
    EXPECT_EQ(t2->get<TMarker>(), nullptr);
    // Body comes from the prefab and Flag from the scene; the added child follows the prefab's
    // own.
    ASSERT_EQ(t1->childCount(), 2u);
    EXPECT_EQ(t1->child(1)->name(), "Flag");
    EXPECT_EQ(t1->get<TSpawner>()->mood, Mood::Angry);  // written by number in the prefab

    SceneObject* heavy = level.child(2);
    EXPECT_EQ(heavy->name(), "Heavy");
    // The value passes through two levels: Turret sets 50, and the variant's override makes it
    // 900. The tag, which the variant does not mention, still comes from Turret.
    EXPECT_EQ(heavy->find("Body")->get<THealth>()->max, 900);
    EXPECT_EQ(heavy->tag(), "Enemy");
}

TEST_F(SceneRoundTrip, ReferencesIntoOutOfAndWithinPrefabInstances) {
    SceneObject* t1 = root(1).child(0);
    SceneObject* t2 = root(1).child(1);
    SceneObject* heavy = root(1).child(2);
    auto* manager = root(0).get<TSpawner>();
    // Into an instance, from the scene.
    EXPECT_EQ(manager->target.get(), t1);
    // The scene names only the object Body here, without "#THealth"; the component is found from
    // the type the field refers to.
    EXPECT_EQ(manager->health.get(), t1->find("Body")->get<THealth>());
    EXPECT_EQ(manager->waves[0].spawn.get(), t1->find("Body/Gun"));
    // Within each instance: "/" is that instance's root.
    EXPECT_EQ(t1->get<TSpawner>()->health.get(), t1->find("Body")->get<THealth>());
    // The same text, "/Body/Gun", stands behind the target in the prefab, yet each instance must
    // find its own Gun and not that of a sibling.
    EXPECT_EQ(t1->get<TSpawner>()->target.get(), t1->find("Body/Gun"));
    // The variant's root is itself the Turret instance, so paths written in Turret's file still
    // hold one level further in.
    EXPECT_EQ(heavy->get<TSpawner>()->health.get(), heavy->find("Body")->get<THealth>());
    // Out of an instance: a scene override points a prefab field at a scene object.
    EXPECT_EQ(t2->get<TSpawner>()->target.get(), &root(0));
    // The override replaced the target alone. The health reference beside it, in the same
    // component, still leads into the instance.
    EXPECT_EQ(t2->get<TSpawner>()->health.get(), t2->find("Body")->get<THealth>());
}

TEST_F(SceneRoundTrip, EventsBindToComponentsAndCallTheirMethods) {
    auto* manager = root(0).get<TSpawner>();
    ASSERT_EQ(manager->onFire.size(), 2u);
    // The first binding names the turret's TSpawner outright and passes 9. The second names just
    // the object Manager and has no argument; its target is the spawner there, which has the
    // method Fire.
    for (const Binding& b : manager->onFire) {
        ASSERT_TRUE(b.target);
        // The call goes by the method's name through the type's description, and an empty string
        // means that it worked.
        EXPECT_EQ(b.target->type()->callMethod(b.target.get(), b.method, b.arg), "");
    }
    // The prefab set this count to 2, so 9 can only have come through the call.
    EXPECT_EQ(root(1).child(0)->get<TSpawner>()->count, 9);
    EXPECT_TRUE(manager->fired);
    // Turning the bound component back into a path gives the very text the scene file had.
    EXPECT_EQ(objectPath(manager->onFire[0].target.get()), "/Level/Turret1#TSpawner");
}

}  // namespace
}  // namespace wg::scenetest
