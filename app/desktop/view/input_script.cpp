/*
 * Turns the text of an input script into a list of steps, one per line that is not blank. Loading
 * reads the whole file and hands it to the parser, which strips comments, splits a line into words
 * and lets the line parser fill one step or return an error message. Errors are gathered over the
 * whole text, and a single one empties the step list, so a caller gets either a complete script or
 * none.
 */
#include "app/desktop/view/input_script.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace wg {

namespace {

constexpr std::array<const char*, 17> kKeyNames = {"W", "A",     "S", "D",      "Up",     "Down", "Left", "Right", "F1",
                                                   "J", "Space", "C", "Escape", "Return", "F",    "F9",   "F11"};

// The whole word must be a number, so "2s" fails, and the range is 0 up to but not including 3600.
// Touch and mouse steps use it for finger numbers and coordinates too, which is how negative ones
// are refused.
bool readSeconds(const std::string& word, double& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out >= 0 && out < 3600;
}

// Expects at least one word. An empty result means success; after an error the step may be half
// filled and must be dropped.
std::string parseLine(const std::vector<std::string>& w, InputStep& step) {
    const std::string& verb = w[0];
    if (verb == "wait") {
        step.kind = InputStep::Kind::Wait;
        if (w.size() != 2 || !readSeconds(w[1], step.seconds)) return "wait takes a number of seconds";
        return "";
    }
    if (verb == "click" || verb == "await") {
        step.kind = verb == "click" ? InputStep::Kind::Click : InputStep::Kind::Await;
        // The default is set first, and only the four-word form, as in "click /Canvas/Play within
        // 3", overwrites it.
        step.seconds = 10;
        bool ok = w.size() == 2 || (w.size() == 4 && w[2] == "within" && readSeconds(w[3], step.seconds));
        if (!ok || w[1].empty() || w[1][0] != '/')
            return verb + " takes an object path (/Canvas/...) [within SECONDS]";
        step.target = w[1];
        return "";
    }
    if (verb == "key") {
        if (w.size() != 3) return "key takes down, up or tap and a key name";
        if (w[1] == "down")
            step.kind = InputStep::Kind::KeyDown;
        else if (w[1] == "up")
            step.kind = InputStep::Kind::KeyUp;
        else if (w[1] == "tap")
            step.kind = InputStep::Kind::KeyTap;
        else
            return "key takes down, up or tap, not \"" + w[1] + "\"";
        if (!isScriptKeyName(w[2])) return "unknown key \"" + w[2] + "\"";
        step.target = w[2];
        return "";
    }
    if (verb == "screenshot") {
        step.kind = InputStep::Kind::Screenshot;
        if (w.size() < 2) return "screenshot takes a file name";
        step.target = w[1];
        if (w.size() > 2 && w[2] != "expect") return "after the file name only \"expect PATH...\" may follow";
        if (w.size() == 3) return "expect takes at least one widget path";
        // With only a file name there are two words, so the start is capped at the end of the list
        // and nothing is expected. With "screenshot a.png expect /Canvas/A" the list starts at
        // index 3.
        step.expected.assign(w.begin() + std::min<size_t>(3, w.size()), w.end());
        return "";
    }
    if (verb == "touch" || verb == "mouse") {
        const bool touch = verb == "touch";
        step.kind = touch ? InputStep::Kind::Touch : InputStep::Kind::Mouse;
        const std::string usage = touch ? "touch takes down, move or up, a finger number and X Y"
                                        : "mouse takes down or up and X Y";
        // The exact word count is checked first, because the reads of the finger, X and Y below
        // rely on it.
        if (w.size() != (touch ? 5u : 4u)) return usage;
        step.phase = w[1];
        // Only a touch can move; a mouse step takes just down or up.
        if (step.phase != "down" && step.phase != "up" && (!touch || step.phase != "move")) return usage;
        size_t at = 2;
        if (touch) {
            double finger = 0;
            // Reading a double and comparing it with its whole part rejects 1.5 but accepts 2.0.
            // The limit of 3600 keeps the cast in range.
            if (!readSeconds(w[at++], finger) || finger != static_cast<long long>(finger))
                return "a finger is a whole number, not \"" + w[2] + "\"";
            step.finger = static_cast<long long>(finger);
        }
        double x = 0, y = 0;
        // The far edges count as inside: 1280 and 720 are accepted.
        if (!readSeconds(w[at], x) || !readSeconds(w[at + 1], y) || x > 1280 || y > 720)
            return "X Y are a point of the 1280 x 720 canvas";
        step.x = static_cast<float>(x);
        step.y = static_cast<float>(y);
        return "";
    }
    // These two forms come before the general inspect, which would reject them because their
    // second word does not start with a slash.
    if (verb == "inspect" && w.size() >= 2 && (w[1] == "save" || w[1] == "shapes")) {
        step.kind = InputStep::Kind::Inspect;
        step.phase = w[1];
        if (step.phase == "save") {
            if (w.size() != 3 || w[2][0] != '/') return "inspect save takes an object path";
            step.target = w[2];
            return "";
        }
        // With no words after "shapes" the loop does nothing, and the step is valid with an empty
        // list.
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] != "colliders" && w[i] != "triggers" && w[i] != "navmesh" && w[i] != "paths")
                return "inspect shapes takes colliders, triggers, navmesh or paths, not \"" + w[i] + "\"";
            step.expected.push_back(w[i]);
        }
        return "";
    }
    if (verb == "inspect") {
        step.kind = InputStep::Kind::Inspect;
        if (w.size() < 5 || w[1].empty() || w[1][0] != '/')
            return "inspect takes an object path, a component type, a field and a value";
        step.target = w[1];
        std::string value;
        // A value may be several words: "inspect /A Light color 1 0 0" gives "1 0 0". Runs of
        // blanks between them become one space.
        for (size_t i = 4; i < w.size(); ++i) value += (i > 4 ? " " : "") + w[i];
        step.expected = {w[2], w[3], value};
        return "";
    }
    if (verb == "quit") {
        step.kind = InputStep::Kind::Quit;
        return w.size() == 1 ? "" : "quit takes nothing";
    }
    return "unknown step \"" + verb + "\"";
}

}  // namespace

bool isScriptKeyName(const std::string& name) {
    for (const char* k : kKeyNames)
        if (name == k) return true;
    return false;
}

InputScript parseInputScript(const std::string& text, const std::string& fileLabel) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A # cuts the line wherever it stands, so no path or value can contain one. Blank and
        // comment lines still count towards the line number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        InputStep step;
        step.line = number;
        if (std::string error = parseLine(w, step); !error.empty())
            script.errors.push_back(fileLabel + ":" + std::to_string(number) + ": " + error);
        else
            script.steps.push_back(step);
    }
    // Running only the good lines would play a different script, so one bad line discards all
    // steps.
    if (!script.errors.empty()) script.steps.clear();
    return script;
}

InputScript loadInputScript(const std::string& path) {
    // Reading in binary leaves any carriage return in the text, but splitting into words treats it
    // as white space.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        InputScript script;
        script.errors.push_back(path + ": cannot read the input script");
        return script;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return parseInputScript(text.str(), path);
}

}  // namespace wg
