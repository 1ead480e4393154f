// JsonTextEdit over the game's own files, in every layout they use (one value a line, compact
// one-line objects, one-space indents): a value changed anywhere reads back changed, and the text
// differs from the file only where that value stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scenefile/json_text_edit.h"
#include "tests/support/test_files.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

using test_files::readFile;

// Every scalar of a document with its path.
void leaves(const Json& j, std::vector<JsonStep>& at, std::vector<std::vector<JsonStep>>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // One path vector serves the whole walk: each level pushes its step before going down
            // and pops it afterwards, so a leaf finds exactly the steps that lead to it and stores
            // a copy. An empty object or list adds no path, and a document that is a lone scalar
            // adds one empty path.
            at.push_back(JsonStep::of(it.key()));
            leaves(it.value(), at, out);
            at.pop_back();
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            at.push_back(JsonStep::at(i));
            leaves(j[i], at, out);
            at.pop_back();
        }
    } else {
        out.push_back(at);
    }
}

Json::json_pointer pointerOf(const std::vector<JsonStep>& steps) {
    Json::json_pointer p;
    // Each step is appended as one token, so a key that holds a slash stays one key. Joining the
    // steps as text would split it.
    for (const JsonStep& s : steps) p = s.isIndex ? p / s.index : p / s.key;
    return p;
}

// Gives a value of the same kind that is sure to differ, so that an edit which did nothing is
// noticed: 11 becomes 18, 0.5 becomes 0.75, "ab" becomes "abx". Null has no other value of its
// kind and becomes 1.
Json changed(const Json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    // Integers must be asked for before numbers in general, because is_number() holds for them too
    // and they would come back as doubles.
    if (v.is_number_integer()) return v.get<long long>() + 7;
    if (v.is_number()) return v.get<double>() + 0.25;
    if (v.is_string()) return v.get<std::string>() + "x";
    return 1;
}

TEST(JsonTextEdit, ChangesAnyValueOfTheGamesFilesAndOnlyIt) {
    const fs::path assets = WG_ASSETS_DIR;
    size_t edits = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().filename().string());
            const std::string text = readFile(entry.path());
            const Json doc = Json::parse(text);
            std::vector<JsonStep> at;
            std::vector<std::vector<JsonStep>> all;
            leaves(doc, at, all);
            // The count starts again with each file, so leaves 0, 17, 34 and so on are edited, and
            // even a short file has its first one tried.
            for (size_t i = 0; i < all.size(); i += 17) {  // a sample through every file
                const Json::json_pointer pointer = pointerOf(all[i]);
                const Json value = changed(doc[pointer]);
                JsonTextEdit edit(text);
                std::string error;
                ASSERT_TRUE(edit.set(all[i], value, error)) << pointer.to_string() << ": " << error;
                // The same change made on the parsed document is the yardstick: equality shows
                // both that the value arrived and that no other value moved.
                Json expected = doc;
                expected[pointer] = value;
                ASSERT_EQ(Json::parse(edit.text()), expected) << pointer.to_string();
                // Outside the value's own few bytes, the text is the file's.
                const std::string& out = edit.text();
                // The common start is measured first, and the common end may use only what the
                // start left over, so no byte counts twice. For 11 changed to 18 in {"a": 11}, the
                // start runs through the first 1 and the end is the brace, which leaves one
                // differing byte against the two of the old value.
                size_t head = 0, tail = 0;
                while (head < text.size() && head < out.size() && text[head] == out[head]) ++head;
                while (tail < text.size() - head && tail < out.size() - head &&
                       text[text.size() - 1 - tail] == out[out.size() - 1 - tail])
                    ++tail;
                EXPECT_LE(text.size() - head - tail, doc[pointer].dump().size()) << pointer.to_string();
                ++edits;
            }
        }
    // Without this floor the test would pass on folders that hold no scene files at all.
    EXPECT_GT(edits, 500u);
}

TEST(JsonTextEdit, AddsKeysInTheLayoutOfTheirObjectAndRefusesWrongSteps) {
    // Each case is an edit whose exact resulting text is known. The compact case names two missing
    // levels, so y has to be created as an object to hold z. The last case replaces a value that
    // stands after a string full of brackets and an escaped quote, which must not be taken for
    // structure.
    const struct {
        const char* what;
        const char* text;
        std::vector<JsonStep> path;
        Json value;
        const char* result;
    } cases[] = {
        {"one value a line", "{\n  \"a\": 1\n}\n", {JsonStep::of("b")}, 2, "{\n  \"a\": 1,\n  \"b\": 2\n}\n"},
        {"one-space indents", "{\n \"a\": {\n  \"x\": 1\n }\n}", {JsonStep::of("a"), JsonStep::of("y")},
         Json::array({1, 2}), "{\n \"a\": {\n  \"x\": 1,\n  \"y\": [\n   1,\n   2\n  ]\n }\n}"},
        {"compact", "{ \"a\": { \"x\": 1 } }", {JsonStep::of("a"), JsonStep::of("y"), JsonStep::of("z")}, true,
         "{ \"a\": { \"x\": 1, \"y\": { \"z\": true } } }"},
        {"an empty object", "[{}]", {JsonStep::at(0), JsonStep::of("k")}, "v", "[{ \"k\": \"v\" }]"},
        {"a string with brackets and quotes", "{\"s\": \"a}\\\"[\", \"n\": 1}", {JsonStep::of("n")}, 0.5f,
         "{\"s\": \"a}\\\"[\", \"n\": 0.5}"},
    };
    for (const auto& c : cases) {
        JsonTextEdit edit(c.text);
        std::string error;
        ASSERT_TRUE(edit.set(c.path, c.value, error)) << c.what << ": " << error;
        EXPECT_EQ(edit.text(), c.result) << c.what;
    }
    // Each path breaks in its own way against the text below: past the two-element list, a key
    // into a number, an index into an object, and an index under a key that does not exist yet.
    const struct {
        std::vector<JsonStep> path;
        const char* said;
    } refused[] = {
        {{JsonStep::of("list"), JsonStep::at(3)}, "index 3 is past the list's end"},
        {{JsonStep::of("n"), JsonStep::of("k")}, "key \"k\" is not into an object"},
        {{JsonStep::at(0)}, "step [0] is not into a list"},
        {{JsonStep::of("new"), JsonStep::at(0)}, "index 0 below a missing key \"new\""},
    };
    const std::string text = "{ \"list\": [1, 2], \"n\": 1 }";
    for (const auto& r : refused) {
        JsonTextEdit edit(text);
        std::string error;
        EXPECT_FALSE(edit.set(r.path, 5, error));
        EXPECT_EQ(error, r.said);
        EXPECT_EQ(edit.text(), text) << "a refused edit changes nothing";
    }
}

}  // namespace
}  // namespace wg
