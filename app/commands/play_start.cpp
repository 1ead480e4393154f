/*
 * Turns KEY=VALUE pairs into typed store values and looks for the start scene's file, so that a
 * bad start is refused before the run begins. The pair parser is used twice: as the option's
 * validator, where only its error text counts, and again in seedStore, which reads the values out
 * of the same strings. In between, PlayStart carries the pairs as plain text.
 */
#include "app/commands/play_start.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"

namespace wg {

namespace {

// Judges the form alone, an optional sign and then digits: "-7" and "+7" qualify, while "", "-",
// "3.0" and "1e2" do not. Whether the number fits an int is left to the caller.
bool wholeNumberForm(std::string_view v) {
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) v.remove_prefix(1);
    if (v.empty()) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    return true;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    // Read as unsigned, the bytes of UTF-8 letters lie above 0x7f and pass; as negative signed
    // values they would fall under the test for spaces and control characters.
    for (unsigned char c : key)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::string parseStoreSeed(const std::string& pair, StoreSeed& out) {
    // The first = splits the pair, so a later one belongs to the value: "a=b=1" has the key a and
    // the value "b=1", which is then refused as a number.
    size_t eq = pair.find('=');
    const std::string form = " (KEY=VALUE, the value a whole number or a number such as 0.5)";
    if (eq == std::string::npos) return "\"" + pair + "\" has no =" + form;
    std::string key = pair.substr(0, eq);
    std::string_view value = std::string_view(pair).substr(eq + 1);
    if (!validKey(key)) return "\"" + pair + "\": the key is empty or holds a space" + form;
    // Clears whatever out held before. An error after this point leaves the key set and the values
    // at zero.
    out = StoreSeed{key};
    if (wholeNumberForm(value)) {
        // from_chars does not accept a leading plus, so it is taken off first.
        if (value.front() == '+') value.remove_prefix(1);
        long long v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // Reading into a long long first lets a value just beyond int be parsed and then refused
        // by comparison; one too long even for that comes back as an error in ec.
        if (ec != std::errc() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return "\"" + pair + "\": the whole number is out of range";
        out.intValue = static_cast<int>(v);
        return "";
    }
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars also stops early and also reads "inf" and "nan", so the end position and isfinite
    // are both tested: "1.5x" fails the first, "nan" the second.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v))
        return "\"" + pair + "\": \"" + std::string(value) + "\" is not a number" + form;
    // Must precede the cast: 1e39 is a valid double, but converting it to a float that cannot hold
    // it is undefined.
    if (std::abs(v) > std::numeric_limits<float>::max())
        return "\"" + pair + "\": the number is beyond a float's range";
    out.isFloat = true;
    out.floatValue = static_cast<float>(v);
    return "";
}

void addPlayStartOptions(CLI::App& play, PlayStart& start) {
    play.add_option("--scene", start.scene, "Start at this scene (assets/scenes/NAME.json)");
    play.add_option("--store", start.storePairs,
                    "Seed the run's store before the scene loads: KEY=VALUE, a whole number or a float "
                    "by its form (repeatable)")
        ->check(CLI::Validator(
            [](std::string& pair) {
                StoreSeed seed;
                return parseStoreSeed(pair, seed);
            },
            "KEY=VALUE"));
}

std::string checkPlayStart(const PlayStart& start, const std::string& assetsDir) {
    if (start.scene.empty()) return "";
    // The form of the name is checked before the name becomes part of a file path.
    if (!World::validSceneName(start.scene))
        return "--scene \"" + start.scene + "\" is not a scene name (letters, digits and _)";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(assetsDir) / "scenes" / (start.scene + ".json"), ec))
        return "--scene " + start.scene + ": no such scene (no scenes/" + start.scene +
               ".json in the assets folder)";
    return "";
}

void seedStore(const PlayStart& start, SavedStore& store) {
    for (const std::string& pair : start.storePairs) {
        StoreSeed seed;
        // A pair that does not parse is skipped without a message, since this function has no way
        // to report one.
        if (!parseStoreSeed(pair, seed).empty()) continue;
        if (seed.isFloat)
            store.setFloat(seed.key, seed.floatValue);
        else
            store.setInt(seed.key, seed.intValue);
    }
}

}  // namespace wg
