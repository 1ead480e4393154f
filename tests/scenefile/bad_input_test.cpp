// Every kind of bad scene file, with the exact messages a designer reads.
#include <gtest/gtest.h>

#include "engine/scenefile/scene_file.h"
#include "tests/scenefile/scene_test_types.h"

namespace wg::scenetest {
namespace {

// Feeds bad scene texts to parseSceneText and compares the complete list of messages, then covers
// two neighbouring rules: same-named siblings and the settings hook. The table rows become one
// parameterized test each, all sharing one type registry and one folder of prefabs that the
// fixture sets up before the first row and removes after the last. Scene text is parsed from
// memory, while the prefabs it names are read from that folder, so a message may start with either
// file's path. The last two tests stand alone and use no prefab.
struct BadCase {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
};

// Holds what every row needs but none changes. Sharing it is sound only while the rows merely read
// the registry and the prefab files; a row that wrote to either would make results depend on test
// order.
class BadSceneFile : public ::testing::TestWithParam<BadCase> {
  protected:
    // Runs once for the whole suite, not once a row, so the types are registered a single time and
    // the prefabs are on disk before any scene text refers to them.
    static void SetUpTestSuite() {
        registerTestTypes(registry);
        // Created here rather than as a static object so that its lifetime is tied to the suite;
        // TearDownTestSuite deletes it.
        assets = new TempAssets("bad");
        // Neither Crate nor Lid has a component. BadOverrides relies on that: an override of
        // THealth finds the object but nothing to override, while "Base" finds no object at all.
        assets->write("prefabs/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
        // LoopA and LoopB contain each other. Starting from LoopA, the loader enters LoopB and
        // meets LoopA again, so the expected message names LoopB.json, the file holding the
        // closing link, and spells out LoopA -> LoopB -> LoopA.
        assets->write("prefabs/LoopA.json", R"({"name": "A", "children": [{"prefab": "LoopB"}]})");
        assets->write("prefabs/LoopB.json", R"({"name": "B", "children": [{"prefab": "LoopA"}]})");
        // The second "name" starts at column 19, which is the position the duplicate key message
        // gives: the start of the repeated key, not of the first one.
        assets->write("prefabs/Twice.json", R"({"name": "Twice", "name": "Again"})");
        assets->write("prefabs/Broken.json", "{\n  \"name\": \"Broken\"\n  \"tag\": \"X\"\n}");
        // Valid JSON with a wrong value, so the error comes from reading the field and not from
        // parsing. It is reported under the prefab's file but with the object's path in the scene,
        // /Room/Box, where the instance's name has replaced "BadField".
        assets->write(
            "prefabs/BadField.json",
            R"({"name": "BadField", "components": [{"type": "THealth", "fields": {"max": "lots"}}]})");
    }
    static void TearDownTestSuite() { delete assets; }
    // Static because SetUpTestSuite is static and gtest makes a new fixture object for every row.
    static inline TypeRegistry registry;
    // Null until SetUpTestSuite has run, so it may be used only inside the tests of this suite.
    static inline TempAssets* assets = nullptr;
};

// One row is one scene text. The path "scenes/Bad.json" is only a label for the messages, as the
// text is passed directly and no such file is written.
TEST_P(BadSceneFile, ReportsEveryErrorAndBuildsNothing) {
    const BadCase& c = GetParam();
    SceneFileOptions options;
    options.registry = &registry;
    SceneFileResult r = parseSceneText(c.text, "scenes/Bad.json", assets->dir(), options);
    // Compares the whole list, so a missing, extra or reordered message fails. Order matters to
    // the rows: NumbersOutOfRange writes mood, rate, offset, count but expects count, mood,
    // offset, rate, the fields in alphabetical order. In ControlCharactersInNamesAndPaths the
    // field errors of /C come after the override error of the later object /Crate.
    EXPECT_EQ(r.errors, c.errors);
    // One error anywhere is enough to return no objects, even when other objects in the text are
    // correct, so a caller never receives half a scene.
    EXPECT_TRUE(r.roots.empty());
}

const BadCase kBadCases[] = {
    {"MalformedJson",
     "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     {"scenes/Bad.json:3:18: malformed JSON: syntax error while parsing object key - unexpected '}'; "
      "expected string literal"}},
    {"TruncatedJson",
     "{\"objects\": [",
     {"scenes/Bad.json:1:14: malformed JSON: syntax error while parsing value - unexpected end of input; "
      "expected '[', '{', or a literal"}},
    {"NestedTooDeep",
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TSpawner\", \"fields\": {\"onFire\": "
     "[{\"arg\": \n" +
         std::string(300, '[') + "}]}}]}]}",
     {"scenes/Bad.json:2:249: malformed JSON: nested deeper than 256 levels"}},
    {"NestedFiftyThousandLevels",
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TSpawner\", \"fields\": {\"onFire\": "
     "[{\"arg\": " +
         std::string(50000, '[') + std::string(50000, ']') + "}]}}]}]}",
     {"scenes/Bad.json:1:342: malformed JSON: nested deeper than 256 levels"}},
    {"NumberOverflow",
     "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
     {"scenes/Bad.json:2:34: malformed JSON: number overflow parsing '1e999'"}},
    {"DuplicateKeys",
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"TSpawner\", \"fields\": {\"count\": 1,\n"
     "   \"count\": 2}}]}]}",
     {"scenes/Bad.json:2:4: duplicate key \"count\": each key is given once in an object"}},
    {"DuplicateObjectKeysAtTheTop",
     "{\"objects\": [], \"name\": \"A\", \"objects\": [{\"name\": \"B\"}]}",
     {"scenes/Bad.json:1:30: duplicate key \"objects\": each key is given once in an object"}},
    {"DuplicateKeysInsidePrefab",
     R"({"objects": [{"prefab": "Twice"}]})",
     {"prefabs/Twice.json:1:19: duplicate key \"name\": each key is given once in an object"}},
    {"NotAnObject",
     "[1]",
     {"scenes/Bad.json: expected an object with \"name\", \"settings\" and \"objects\", found a list"}},
    {"UnknownTopLevelKey", R"({"objets": []})", {"scenes/Bad.json: unknown key \"objets\""}},
    {"MissingName", R"({"objects": [{"tag": "Player"}]})", {"scenes/Bad.json: /objects[0]: name: required"}},
    {"UnknownObjectKey",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
     {"scenes/Bad.json: /A/B: unknown key \"colour\""}},
    {"BadTransform",
     R"({"objects": [{"name": "A", "position": [1, 2], "layer": 40, "active": "yes"}]})",
     {"scenes/Bad.json: /A: layer: expected a whole number from 0 to 31, found 40",
      "scenes/Bad.json: /A: active: expected true or false, found a string",
      "scenes/Bad.json: /A: position: expected a list of 3 numbers, found a list"}},
    {"UnknownComponentType",
     R"({"objects": [{"name": "A", "components": [{"type": "THealth"}, {"type": "Jetpack"}]}]})",
     {"scenes/Bad.json: /A: components[1]: unknown component type \"Jetpack\""}},
    {"UnknownField",
     R"({"objects": [{"name": "A", "components": [{"type": "THealth", "fields": {"maximum": 3}}]}]})",
     {"scenes/Bad.json: /A: THealth.maximum: unknown field (its fields: max)"}},
    {"WrongValueTypes",
     R"({"objects": [{"name": "A", "components": [{"type": "TSpawner", "enabled": 0, "fields": {
        "count": "many", "mood": "Sleepy", "waves": [{"time": 1}, {"count": 1.5}], "offset": [1, "x", 3]}}]}]})",
     {"scenes/Bad.json: /A: TSpawner: enabled: expected true or false, found a number",
      "scenes/Bad.json: /A: TSpawner.count: expected a whole number, found a string",
      "scenes/Bad.json: /A: TSpawner.mood: unknown value \"Sleepy\" (one of: Calm, Angry)",
      "scenes/Bad.json: /A: TSpawner.offset: expected numbers in the list, found a string",
      "scenes/Bad.json: /A: TSpawner.waves[1].count: expected a whole number, found a number"}},
    {"NumbersOutOfRange",
     R"({"objects": [{"name": "A", "components": [{"type": "TSpawner", "fields": {
        "mood": 4294967297, "rate": 1e300, "offset": [0, 3.5e38, 0], "count": 4294967296}},
        {"type": "TSpawner", "fields": {"mood": 4294967296}},
        {"type": "TSpawner", "fields": {"mood": 18446744073709551615}},
        {"type": "TSpawner", "fields": {"mood": -4294967293}}]}]})",
     {"scenes/Bad.json: /A: TSpawner.count: number out of range for a whole number",
      "scenes/Bad.json: /A: TSpawner.mood: no enumeration value 4294967297",
      "scenes/Bad.json: /A: TSpawner.offset: number out of range: 3.5e+38",
      "scenes/Bad.json: /A: TSpawner.rate: number out of range: 1e+300",
      "scenes/Bad.json: /A: TSpawner.mood: no enumeration value 4294967296",
      "scenes/Bad.json: /A: TSpawner.mood: no enumeration value 18446744073709551615",
      "scenes/Bad.json: /A: TSpawner.mood: no enumeration value -4294967293"}},
    {"ControlCharactersInNamesAndPaths",
     R"({"name": "Bad\nScene", "objects": [{"name": "A\u0000B"}, {"name": "Line\nBreak"},
        {"name": "C", "tag": "Enemy\r", "components": [{"type": "TSpawner", "fields": {
            "target": "/C\n", "page": "https://example.org/\u0007"}}]},
        {"prefab": "Crate", "overrides": {"Lid\u0000": {"active": false}}}]})",
     {"scenes/Bad.json: name: \"Bad\\u000aScene\" may not contain control characters",
      "scenes/Bad.json: /objects[0]: name: \"A\\u0000B\" may not contain control characters",
      "scenes/Bad.json: /objects[1]: name: \"Line\\u000aBreak\" may not contain control characters",
      "scenes/Bad.json: /C: tag: \"Enemy\\u000d\" may not contain control characters",
      "scenes/Bad.json: /Crate: overrides: an override path may not contain control characters",
      "scenes/Bad.json: /C: TSpawner.page: an address may not contain control characters",
      "scenes/Bad.json: /C: TSpawner.target: a reference path may not contain control characters"}},
    {"AddressesTooLong",
     R"({"objects": [{"name": "A", "components": [{"type": "TSpawner", "fields": {"target": "/)" +
         std::string(2048, 'A') + R"(", "page": "https://example.org/)" + std::string(2030, 'p') +
         R"("}}]}]})",
     {"scenes/Bad.json: /A: TSpawner.page: an address is at most 2048 bytes long, found 2050",
      "scenes/Bad.json: /A: TSpawner.target: a reference path is at most 2048 bytes long, found 2049"}},
    {"UnknownNamesAreShownWithoutTheirControlCharacters",
     R"({"objects": [{"name": "A", "colour\n": 1, "components": [{"type": "Jet\npack"},
        {"type": "TSpawner", "fields": {"cou\nnt": 1, "first": {"ti\nme": 1}, "mood": "Calm\n"}}]}]})",
     {"scenes/Bad.json: /A: unknown key \"colour\\u000a\"",
      "scenes/Bad.json: /A: components[0]: unknown component type \"Jet\\u000apack\"",
      "scenes/Bad.json: /A: TSpawner.cou\\u000ant: unknown field (its fields: count, rate, label, page, armed, "
      "mood, offset, colour, first, waves, target, health, onFire)",
      "scenes/Bad.json: /A: TSpawner.first.ti\\u000ame: unknown field of Wave",
      "scenes/Bad.json: /A: TSpawner.mood: unknown value \"Calm\\u000a\" (one of: Calm, Angry)"}},
    {"ReferenceToNoObject",
     R"({"objects": [{"name": "A", "components": [{"type": "TSpawner", "fields": {
        "target": "/A/Missing", "waves": [{"spawn": "/Nowhere"}]}}]}]})",
     {"scenes/Bad.json: /A: TSpawner.target: no object \"Missing\" under /A (reference \"/A/Missing\")",
      "scenes/Bad.json: /A: TSpawner.waves[0].spawn: no object \"Nowhere\" under the scene root "
      "(reference \"/Nowhere\")"}},
    {"ReferenceToWrongComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "TMarker"}, {"type": "TSpawner", "fields": {
        "health": "/A#TMarker", "onFire": [{"target": "/A#THealth"}, {"target": "/A#Rocket"}]}}]},
        {"name": "B", "components": [{"type": "TSpawner", "fields": {"health": "/A", "target": "/A#TMarker"}}]}]})",
     {"scenes/Bad.json: /A: TSpawner.health: TMarker is the wrong component type for this field "
      "(reference \"/A#TMarker\")",
      "scenes/Bad.json: /A: TSpawner.onFire[0].target: /A has no THealth (reference \"/A#THealth\")",
      "scenes/Bad.json: /A: TSpawner.onFire[1].target: unknown component type \"Rocket\" (reference "
      "\"/A#Rocket\")",
      "scenes/Bad.json: /B: TSpawner.health: /A has no component of the kind this field wants (reference "
      "\"/A\")",
      "scenes/Bad.json: /B: TSpawner.target: an object reference takes no \"#Type\" (reference "
      "\"/A#TMarker\")"}},
    {"AmbiguousReference",
     R"({"objects": [{"name": "Dup"}, {"name": "Dup"},
        {"name": "A", "components": [{"type": "TSpawner", "fields": {"target": "/Dup"}}]}]})",
     {"scenes/Bad.json: /A: TSpawner.target: the path is ambiguous: 2 objects named \"Dup\" under the scene "
      "root "
      "(reference \"/Dup\")"}},
    {"MissingPrefab",
     R"({"objects": [{"name": "A", "children": [{"prefab": "Ghost", "name": "G"}]}]})",
     {"scenes/Bad.json: /A/G: prefab: no prefab \"Ghost\" (prefabs/Ghost.json)"}},
    {"BadPrefabName",
     R"({"objects": [{"prefab": "../Crate"}]})",
     {"scenes/Bad.json: /objects[0]: prefab: expected a prefab name of letters, digits and _, found "
      "\"../Crate\""}},
    {"PrefabCycle",
     R"({"objects": [{"prefab": "LoopA"}]})",
     {"prefabs/LoopB.json: /A/B/LoopA: prefab: prefab cycle: LoopA -> LoopB -> LoopA"}},
    {"MalformedPrefab",
     R"({"objects": [{"prefab": "Broken"}, {"prefab": "Broken", "name": "Again"}]})",
     {"prefabs/Broken.json:3:7: malformed JSON: syntax error while parsing object - unexpected string "
      "literal; "
      "expected '}'"}},
    {"ErrorInsidePrefab",
     R"({"objects": [{"name": "Room", "children": [{"prefab": "BadField", "name": "Box"}]}]})",
     {"prefabs/BadField.json: /Room/Box: THealth.max: expected a whole number, found a string"}},
    {"BadOverrides",
     R"({"objects": [{"prefab": "Crate", "overrides": {
        "Base": {"active": false}, "Lid": {"colour": 1, "fields": {"THealth": {"max": 1}, "Ray": {}}},
        ".": {"enabled": {"THealth": true, "Ray": false, "TSpawner": 1}}}},
        {"name": "Plain", "overrides": {}}]})",
     {"scenes/Bad.json: /Crate: enabled: unknown component type \"Ray\"",
      "scenes/Bad.json: /Crate: enabled: the object has no THealth to override",
      "scenes/Bad.json: /Crate: enabled.TSpawner: expected true or false, found a number",
      "scenes/Bad.json: /Crate: overrides[\"Base\"]: no object \"Base\" under /Crate",
      "scenes/Bad.json: /Crate/Lid: overrides[\"Lid\"]: unknown key \"colour\"",
      "scenes/Bad.json: /Crate/Lid: fields: unknown component type \"Ray\"",
      "scenes/Bad.json: /Crate/Lid: fields: the object has no THealth to override",
      "scenes/Bad.json: /Plain: overrides: only a prefab instance (an object with \"prefab\") takes "
      "overrides"}},
};

// The row's name becomes the end of the test's name. Gtest accepts only letters, digits and
// underscores there and requires each name to be unique, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFile, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two siblings named Seat are allowed here because the reference walks Row, then Aisle, and each
// of those steps has one match. The AmbiguousReference row is the counterpart, where the path
// itself runs into the doubled name.
TEST(SceneFileDuplicates, SiblingsOfOneNameAreFineUntilAPathPassesThroughThem) {
    TypeRegistry registry;
    registerTestTypes(registry);
    SceneFileOptions options;
    options.registry = &registry;
    SceneFileResult r = parseSceneText(R"({"objects": [
        {"name": "Row", "children": [{"name": "Seat"}, {"name": "Seat"}, {"name": "Aisle"}]},
        {"name": "A", "components": [{"type": "TSpawner", "fields": {"target": "/Row/Aisle"}}]}]})",
                                       "scenes/Ok.json", "", options);
    // Has to stop the test on failure, since the next line indexes the roots, which a failed parse
    // leaves empty.
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Roots and children keep the order of the text: A is root 1, and Aisle is child 2 of Row
    // after the two Seats. Comparing pointers proves that the reference reached that very object
    // and not just one of the same name.
    EXPECT_EQ(r.roots[1]->get<TSpawner>()->target.get(), r.roots[0]->child(2));
}

// Parses the same setting once with a wrong type and once with a right one, through a hook that
// stands in for whatever owns the scene's settings. No component types are registered, so the
// objects are bare names.
TEST(SceneFileSettings, HookErrorsNameTheFileAndFailTheBuild) {
    // Given to parseSceneText directly in the place where the other tests pass their options. The
    // World is left unnamed because a hook that only checks has no reason to touch it.
    auto hook = [](World&, const Json& settings, std::vector<std::string>& errors, bool apply) {
        // Parsing must ask for a check only. The expectation sits inside the hook, so it is tested
        // in both parses below.
        EXPECT_FALSE(apply);
        // An absent "fog" is accepted; contains is asked first because indexing a const Json
        // object does not create a missing key.
        if (settings.contains("fog") && !settings["fog"].is_boolean())
            errors.push_back("fog: expected true or false");
        // Success is judged by the list as a whole, so a message already in it when the hook is
        // called would count as a failure too.
        return errors.empty();
    };
    SceneFileResult bad = parseSceneText(R"({"settings": {"fog": 1}, "objects": [{"name": "A"}]})",
                                         "scenes/Fog.json", "", hook);
    // The hook wrote only "fog: expected true or false"; the file and "settings: " in front are
    // added by the parser, so a hook need not know which file it is checking.
    EXPECT_EQ(bad.errors, std::vector<std::string>{"scenes/Fog.json: settings: fog: expected true or false"});
    // Object A is correct by itself, yet a settings error alone is enough to hold it back.
    EXPECT_TRUE(bad.roots.empty());
    // Differs from the bad text in the value of fog and in having a name, so the hook's verdict is
    // what decides between failure and success.
    SceneFileResult good =
        parseSceneText(R"({"name": "Fog", "settings": {"fog": true}, "objects": [{"name": "A"}]})",
                       "scenes/Fog.json", "", hook);
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.name, "Fog");
    // The settings are returned with the result, so the caller still has them after a parse that
    // did not apply them. Had the key been lost, the lookup would give null, which is not equal to
    // true.
    EXPECT_EQ(good.settings["fog"], true);
}

}  // namespace
}  // namespace wg::scenetest
