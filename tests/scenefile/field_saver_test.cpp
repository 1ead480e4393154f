// A field edited in the running game and saved goes back into the file that decides it, and only
// that field changes: the rest of the file keeps its bytes, and the reloaded scene differs from the
// one before in that field alone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <sstream>

#include "engine/scenefile/field_saver.h"
#include "engine/scenefile/scene_file.h"
#include "tests/scenefile/scene_test_types.h"
#include "tests/support/test_files.h"

namespace wg::scenetest {
namespace {

// Laid out one value a line, as the prefab files are written.
constexpr const char* kTurretPrefab = R"({
  "name": "Turret",
  "components": [
    {
      "type": "TSpawner",
      "fields": {
        "count": 2,
        "label": "turret"
      }
    }
  ],
  "children": [
    {
      "name": "Body",
      "components": [
        {
          "type": "THealth",
          "fields": {
            "max": 50
          }
        },
        {
          "type": "TMarker"
        }
      ]
    }
  ]
}
)";

// Compact, as some scenes are written; Turret1 overrides its body's health.
constexpr const char* kArenaScene = R"({
  "name": "Arena",
  "objects": [
    { "name": "Manager", "components": [ { "type": "TSpawner", "fields": { "count": 7, "offset": [1, 0, -1], "first": { "time": 1.5 } } },
                                         { "type": "THealth" } ] },
    { "prefab": "Turret", "name": "Turret1", "overrides": { "Body": { "fields": { "THealth": { "max": 500 } } } } },
    { "prefab": "Turret", "name": "Turret2" }
  ]
}
)";

using test_files::readFile;

// Builds the expected file text from the old one by swapping a single passage, which is how the
// tests below state that every other byte stays. Only the first match is changed, so the passage
// must be specific enough to hit the right place.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A passage that is not found has already failed the test; without this guard, replace would
    // throw on npos and hide that message.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Every field of every component of the built scene, by "/Path#Type.field".
void dumpFields(const SceneObject& o, const std::string& parent, std::map<std::string, Json>& out) {
    // Roots are passed an empty parent, so paths begin with one slash, as in "/Turret1/Body". Two
    // siblings of one name, or two components of one type on an object, would share keys and
    // overwrite each other.
    const std::string path = parent + "/" + o.name();
    for (auto& c : o.components()) {
        const TypeInfo* t = c->type();
        if (!t) continue;
        for (const FieldInfo& f : t->fields) {
            Json v = f.write(t->self(c.get()));
            // Nulls and records written as objects are left out, while lists are kept even when
            // they hold records. A change to "first" therefore does not show in this map, but a
            // change to "waves" does.
            if (v.is_string() || v.is_number() || v.is_boolean() || v.is_array()) out[path + "#" + t->name + "." + f.name] = v;
        }
    }
    for (auto& child : o.children()) dumpFields(*child, path, out);
}

// Gives every test its own registry and its own folder with the Turret prefab and the Arena scene,
// so a save in one test can't be seen by another.
class FieldSaver : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes(registry);
        writeFiles();
    }
    // Separate from SetUp so that a test which saves several times can put both files back in
    // between.
    void writeFiles() {
        assets.write("prefabs/Turret.json", kTurretPrefab);
        assets.write("scenes/Arena.json", kArenaScene);
    }
    // Loads the scene from disk again with its prefabs and overrides applied, so it shows what a
    // save means for the built objects and not just for the text. The values are copied into the
    // map, which stays valid after the loaded objects are gone.
    std::map<std::string, Json> loaded() {
        SceneFileOptions options;
        options.registry = &registry;
        SceneFileResult r = loadSceneFile(assets.dir() + "/scenes/Arena.json", assets.dir(), options);
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        std::map<std::string, Json> fields;
        for (auto& root : r.roots) dumpFields(*root, "", fields);
        return fields;
    }

    TypeRegistry registry;
    TempAssets assets{"fieldsaver"};
};

// One edit and its two effects: the passage that changes in one file, and the fields that differ
// once the scene is reloaded. The keys in the last member must be written as dumpFields builds
// them.
struct SaveCase {
    const char* what;
    const char* object;
    const char* type;
    const char* field;
    Json value;
    const char* file;                 // the file that must change
    const char* from;                 // its text before...
    const char* to;                   // ...and after
    std::set<std::string> changed;    // the reloaded fields that differ
};

// The deciding file depends on overrides. Turret1's body has max 500 from the scene, so saving 650
// there edits Arena.json. Turret2's body has no override, so 75 goes into Turret.json, and Turret1
// keeps its 500 after the reload. The prefab's count is overridden nowhere, so changing it from 2
// to 5 reaches both turrets.
TEST_F(FieldSaver, WritesOnlyTheFieldIntoTheFileThatDecidesIt) {
    const std::vector<SaveCase> cases = {
        {"a prefab's field, for every instance", "/Turret2", "TSpawner", "count", 5, "prefabs/Turret.json",
         "\"count\": 2,", "\"count\": 5,", {"/Turret1#TSpawner.count", "/Turret2#TSpawner.count"}},
        {"a scene's override wins over its prefab", "/Turret1/Body", "THealth", "max", 650, "scenes/Arena.json",
         "{ \"max\": 500 }", "{ \"max\": 650 }", {"/Turret1/Body#THealth.max"}},
        {"a prefab's child not overridden", "/Turret2/Body", "THealth", "max", 75, "prefabs/Turret.json",
         "\"max\": 50", "\"max\": 75", {"/Turret2/Body#THealth.max"}},
        {"a field the file leaves out is added in the file's layout", "/Turret2", "TSpawner", "rate", 0.8f,
         "prefabs/Turret.json", "\"label\": \"turret\"\n", "\"label\": \"turret\",\n        \"rate\": 0.8\n",
         {"/Turret1#TSpawner.rate", "/Turret2#TSpawner.rate"}},
        {"a component without fields gets them", "/Manager", "THealth", "max", 120, "scenes/Arena.json",
         "{ \"type\": \"THealth\" }", "{ \"type\": \"THealth\", \"fields\": { \"max\": 120 } }",
         {"/Manager#THealth.max"}},
        {"one number of a vector", "/Manager", "TSpawner", "offset", Json::array({1.0f, 2.5f, -1.0f}),
         "scenes/Arena.json", "[1, 0, -1]", "[1, 2.5, -1]", {"/Manager#TSpawner.offset"}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's save, since each row's expected text assumes the files as
        // first written.
        writeFiles();
        const std::string before = readFile(assets.dir() + "/" + c.file);
        // The fixture has just two files, so the one the case does not name must come through
        // unchanged.
        const std::string other = std::string(c.file) == "scenes/Arena.json" ? "prefabs/Turret.json" : "scenes/Arena.json";
        const std::string otherBefore = readFile(assets.dir() + "/" + other);
        // Has to be read before the save, as loaded() always takes what is on disk at that moment.
        std::map<std::string, Json> fieldsBefore = loaded();

        FieldSave saved = saveField(assets.dir(), "Arena", c.object, c.type, c.field, c.value);
        ASSERT_EQ(saved.error, "");
        EXPECT_EQ(saved.file, c.file);
        EXPECT_EQ(readFile(assets.dir() + "/" + c.file), replaced(before, c.from, c.to));
        EXPECT_EQ(readFile(assets.dir() + "/" + other), otherBefore);

        std::map<std::string, Json> fieldsAfter = loaded();
        std::set<std::string> changed;
        // A key that was not there before is looked up as null; dumpFields stores no nulls, so
        // such a key counts as changed.
        for (auto& [key, value] : fieldsAfter)
            if (fieldsBefore[key] != value) changed.insert(key);
        EXPECT_EQ(changed, c.changed);
    }
}

// Uses the scene's compact line on purpose: writing the file out again in a uniform layout would
// keep the values but fail this comparison of bytes.
TEST_F(FieldSaver, SavingTheValueAFileHoldsLeavesItAsItWas) {
    const std::string before = readFile(assets.dir() + "/scenes/Arena.json");
    FieldSave saved = saveField(assets.dir(), "Arena", "/Manager", "TSpawner", "offset", Json::array({1, 0, -1}));
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(readFile(assets.dir() + "/scenes/Arena.json"), before);
}

// Each refusal names the file where the search ended. "/Turret2/Gun" leads through a prefab
// instance, so the message speaks of Turret.json and of "Gun", the path inside the prefab, and not
// of the scene's path.
TEST_F(FieldSaver, RefusesWhatTheFilesDoNotHoldAndWritesNothing) {
    struct Refusal {
        const char* object;
        const char* type;
        const char* expected;
    };
    const std::vector<Refusal> refusals = {
        {"/Spawned", "TSpawner", "scenes/Arena.json: no object /Spawned"},
        {"/Turret2/Gun", "THealth", "prefabs/Turret.json: no object Gun"},
        {"/Manager", "TMarker", "scenes/Arena.json: the object has no TMarker"},
    };
    const std::string scene = readFile(assets.dir() + "/scenes/Arena.json");
    const std::string prefab = readFile(assets.dir() + "/prefabs/Turret.json");
    for (const Refusal& r : refusals) {
        // The field is "max" throughout, even for TSpawner, which has no such field; the missing
        // object is the error expected there.
        FieldSave saved = saveField(assets.dir(), "Arena", r.object, r.type, "max", 1);
        EXPECT_NE(saved.error.find(r.expected), std::string::npos) << saved.error;
    }
    FieldSave missing = saveField(assets.dir(), "Nowhere", "/Manager", "THealth", "max", 1);
    EXPECT_NE(missing.error.find("scenes/Nowhere.json"), std::string::npos) << missing.error;
    // Checked after all four refused saves, so a write by any one of them would show up here.
    EXPECT_EQ(readFile(assets.dir() + "/scenes/Arena.json"), scene);
    EXPECT_EQ(readFile(assets.dir() + "/prefabs/Turret.json"), prefab);
}

// The part left after an edit depends on the value's shape. A record keeps only its changed
// members, so a count going from 0 to 3 leaves just count, and an untouched record leaves an empty
// object. In a list of equal length that empty object holds the place of the unchanged record, so
// the second one keeps its index. A number, a vector or a list that grew is given whole.
TEST(ChangedPart, KeepsOnlyWhatAnEditChanged) {
    const Json wave = {{"time", 1.5}, {"count", 0}, {"spawn", nullptr}};
    Json more = wave;
    more["count"] = 3;
    const std::vector<std::tuple<const char*, Json, Json, Json>> cases = {
        {"a number, whole", 4, 10, 10},
        {"a record: its changed member", wave, more, {{"count", 3}}},
        {"a record edited back", wave, wave, Json::object()},
        {"a vector: element by element", {1, 0, -1}, {1, 2, -1}, {1, 2, -1}},
        {"a list of records of the same length", Json::array({wave, wave}), Json::array({wave, more}),
         Json::array({Json::object(), {{"count", 3}}})},
        {"a list grown: whole", Json::array({wave}), Json::array({wave, more}), Json::array({wave, more})},
    };
    for (const auto& [what, before, now, part] : cases) EXPECT_EQ(changedPart(before, now), part) << what;
}

TEST_F(FieldSaver, AnEditedRecordSavesOnlyTheMembersItChanged) {
    // Has more members than the file, which holds only the time of "first". That difference lets
    // the test tell a saved change from a saved record.
    const Json before = {{"time", 1.5f}, {"count", 0}, {"spawn", nullptr}};
    Json now = before;
    now["count"] = 3;
    const std::string scene = readFile(assets.dir() + "/scenes/Arena.json");
    // Only count differs between the two values, so it alone may be added; writing the whole of
    // now would also put "spawn": null into the scene.
    FieldSave saved = saveFieldChange(assets.dir(), "Arena", "/Manager", "TSpawner", "first", before, now);
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(readFile(assets.dir() + "/scenes/Arena.json"),
              replaced(scene, "{ \"time\": 1.5 }", "{ \"time\": 1.5, \"count\": 3 }"));

    // A list the prefab leaves out is written whole, and nothing is written for no change.
    const std::string prefab = readFile(assets.dir() + "/prefabs/Turret.json");
    const Json waves = Json::array({before});
    // Before and after are the same list, so the prefab must keep its bytes even though it has no
    // "waves" entry yet.
    saved = saveFieldChange(assets.dir(), "Arena", "/Turret2", "TSpawner", "waves", waves, waves);
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(readFile(assets.dir() + "/prefabs/Turret.json"), prefab);
    // From an empty list to one record the length changes, so there is no element to compare with
    // and the record goes in with all its members.
    saved = saveFieldChange(assets.dir(), "Arena", "/Turret2", "TSpawner", "waves", Json::array(), waves);
    ASSERT_EQ(saved.error, "");
    // Count comes first although the record was written with time first, because Json objects keep
    // their keys sorted. The indents of 10 and 12 spaces continue the prefab's own layout, whose
    // fields stand at 8.
    EXPECT_NE(readFile(assets.dir() + "/prefabs/Turret.json").find("\"waves\": [\n          {\n            \"count\": 0,"),
              std::string::npos)
        << readFile(assets.dir() + "/prefabs/Turret.json");
    std::map<std::string, Json> fields = loaded();
    // If the save had been lost, the lookup would give null with size 0, and the test stops here
    // before indexing the first element.
    ASSERT_EQ(fields["/Turret2#TSpawner.waves"].size(), 1u);
    // 1.5 has an exact binary form, so the number read from the file equals the float without a
    // tolerance.
    EXPECT_EQ(fields["/Turret2#TSpawner.waves"][0]["time"], Json(1.5f));
}

// A float is widened to double inside Json, so 0.8f is held as about 0.800000012; the text must
// still be the short "0.8" a person would type. Whole floats lose their fraction, 6.0f giving "6",
// and small ones take an exponent of two digits, as in "1e-05".
TEST(JsonNumberText, WritesNumbersAsTheFilesDo) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json(6.0f), "6"}, {Json(0.8f), "0.8"}, {Json(-1.25), "-1.25"}, {Json(3), "3"},
        {Json(0.1), "0.1"}, {Json(1e-5f), "1e-05"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(jsonNumberText(value), text) << value.dump();
}

}  // namespace
}  // namespace wg::scenetest
