/*
 * Reads a scenario text into a list of steps and gathers an error for each bad line instead of
 * stopping at the first. parseScenario cuts the text into lines, strips comments and hands what
 * remains to a fresh LineParser, which picks a branch by the first word and fills the Step it was
 * given through small readers that advance one shared cursor. The readers must therefore run in
 * the order of the words, and the first failure ends the line. Rules that span lines, such as what
 * may precede the first scene, are checked afterwards in parseScenario.
 */
#include "app/scenario_lang/scenario_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/scenario_lang/json_depth.h"
#include "app/scenario_lang/line_cursor.h"
#include "engine/core/time.h"

namespace wg::scenario {

std::string_view stripComment(std::string_view line, bool& unterminated) {
    bool inQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            // Skips the escaped character, so \" leaves the quote open; LineCursor::word steps
            // over escapes in the same way.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inQuote = false;
        } else if (c == '"') {
            inQuote = true;
        } else if (c == '#' && (i == 0 || LineCursor::isSpace(line[i - 1]))) {
            // The rest of the line is not looked at, so a lone quote inside a comment does not
            // count as unterminated.
            unterminated = false;
            return line.substr(0, i);
        }
    }
    unterminated = inQuote;
    return line;
}

std::string formatError(const std::string& file, const ParseError& e) {
    return file + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": " + e.message;
}

namespace {

std::optional<double> parseNumber(std::string_view w) {
    // from_chars takes no leading plus sign, so it is dropped here; a lone "+" becomes empty and
    // is refused below.
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up, so "1.5x" fails. from_chars also reads "inf" and "nan",
    // which is why the result must be finite too.
    if (w.empty() || ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(std::string_view w) {
    long long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // "3.0" is refused because reading stops at the point, and a number too large for long long is
    // refused through ec.
    if (w.empty() || ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
    return v;
}

// The engine's rule for scene names (World::validSceneName), kept here so that the language needs
// nothing of the engine.
bool validSceneName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

bool validPath(std::string_view p) {
    // The size test refuses the bare root "/", and with the "//" test below no name along the path
    // can be empty.
    if (p.size() < 2 || p.front() != '/' || p.back() == '/') return false;
    return p.find("//") == std::string_view::npos && p.find('#') == std::string_view::npos &&
           p.find('"') == std::string_view::npos;
}

// One line's parse: each reader returns false after recording why.
class LineParser {
  public:
    // Writes straight into the caller's step, so a failed parse leaves it partly filled and the
    // caller has to drop it. The cursor is only a view: the line's text must outlive the parser.
    LineParser(std::string_view line, int number, Step& step) : cur_(line), step_(step) {
        step_.line = number;
    }
    const std::string& error() const { return error_; }

    bool parse();

  private:
    bool fail(std::string message) {
        // The first message wins, as it names the word where reading went wrong. The result is
        // false each time, so a reader can return fail(...) directly.
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    // Refuses leftover words, which would otherwise pass unnoticed: "wait 2 3" reports unexpected
    // "3" after the seconds.
    bool end(const char* what) {
        if (cur_.atEnd()) return true;
        return fail("unexpected \"" + std::string(cur_.word()) + "\" after " + what);
    }
    bool need(std::string_view w, const char* what) {
        // An empty view means the line has ended; a quoted empty text is still two characters
        // long, so it passes. Readers rely on this check before they call w.front().
        if (w.empty()) return fail(std::string("missing ") + what);
        return true;
    }
    // Numbers the game keeps as floats stay within a float's range.
    bool number(const char* what, double& out, double min = -kFloatMax, double max = kFloatMax) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        auto v = parseNumber(w);
        if (!v) return fail("bad number \"" + std::string(w) + "\" for " + what);
        if (*v < min) return fail(std::string(what) + " must not be below " + formatNumber(min));
        if (*v > max) return fail(std::string(what) + " must not be above " + formatNumber(max));
        // Written only once the checks have passed, so a refused number leaves out as it was.
        out = *v;
        return true;
    }
    bool seconds(double& out) { return number("seconds", out, 0, kMaxSeconds); }
    bool integer(const char* what, long long& out, long long min, long long max) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        auto v = parseInteger(w);
        if (!v) return fail("bad whole number \"" + std::string(w) + "\" for " + what);
        if (*v < min || *v > max) return fail(std::string(what) + " is out of range");
        out = *v;
        return true;
    }
    bool path(const char* what) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        if (!validPath(w))
            return fail("bad object path \"" + std::string(w) + "\" (a path such as /Canvas/HUD/Time)");
        step_.path = w;
        return true;
    }
    bool target(const char* what) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        // Splits at the last #, and validPath refuses any earlier one: "/A#B#C" gives the path
        // "/A#B", which is a bad object path.
        size_t hash = w.rfind('#');
        if (hash == std::string_view::npos || hash + 1 == w.size())
            return fail("bad target \"" + std::string(w) + "\" (an object path and a type, /Path#Type)");
        if (!validPath(w.substr(0, hash))) return fail("bad object path in \"" + std::string(w) + "\"");
        step_.path = w.substr(0, hash);
        step_.type = w.substr(hash + 1);
        return true;
    }
    bool name(const char* what) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        if (w.front() == '"') return fail(std::string(what) + " is written without quotes");
        step_.name = w;
        return true;
    }
    bool quoted(const char* what, std::string& out) {
        std::string_view w = cur_.word();
        if (!need(w, what)) return false;
        // A word without an opening quote becomes a null value, and malformed JSON gives a
        // discarded value instead of an exception. Neither is a string, so the one test below
        // catches both.
        Json j = w.front() == '"' ? Json::parse(w, nullptr, false) : Json();
        if (!j.is_string())
            return fail(std::string(what) + " must be a quoted text, found " + std::string(w));
        out = j.get<std::string>();
        return true;
    }
    // Takes everything left on the line, so that a list may contain spaces. It has to be the last
    // reader of a form, and forms ending in it need no end() check.
    bool value(const char* what, Json& out) {
        std::string_view w = cur_.rest();
        if (!need(w, what)) return false;
        // This has to come before the value is built, since valuesEqual and describeValue call
        // themselves once per level. A nesting of 32 passes and 33 is refused.
        if (jsonNestingDepth(w) > kMaxValueDepth)
            return fail(std::string(what) + " nests lists or records deeper than " +
                        std::to_string(kMaxValueDepth) + " levels");
        Json j = Json::parse(w, nullptr, false);
        if (j.is_discarded())
            return fail("bad value " + std::string(w) +
                        " (a number, a quoted text, true, false or a JSON list)");
        out = std::move(j);
        return true;
    }
    // OP VALUE; numbersOnly for keys of the store and the time scale.
    bool comparison(bool numbersOnly, bool equalityOnly = false) {
        std::string_view w = cur_.word();
        if (!need(w, "comparison (==, !=, <, <=, >, >=)")) return false;
        auto op = compareOpFromText(w);
        if (!op) return fail("bad comparison \"" + std::string(w) + "\" (one of ==, !=, <, <=, >, >=)");
        step_.op = *op;
        if (equalityOnly && isOrdering(*op)) return fail(std::string("only == and != compare texts"));
        if (!value("value to compare with", step_.value)) return false;
        // Refusing < with a text here reports the mistake at its line when the file is read, and
        // leaves compareValues a numeric expected value for orderings. With == or != a value of
        // another kind passes unless numbersOnly is set.
        if ((numbersOnly || isOrdering(*op)) && !step_.value.is_number())
            return fail("expected a number to compare with, found " + describeValue(step_.value));
        return true;
    }
    bool point() {
        double x, y, z;
        if (!number("X", x) || !number("Y", y) || !number("Z", z)) return false;
        // The default bounds of number() keep each coordinate within a float's range, so these
        // casts are defined; 1e39, for instance, has already been refused.
        step_.point = glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        return true;
    }
    static std::string formatNumber(double v) { return describeValue(Json(v)); }
    static constexpr double kFloatMax = std::numeric_limits<float>::max();

    bool parseStore();
    bool parseKey();
    bool parseHold();
    bool parseExpect();
    bool parseClear();
    bool parseAim();
    bool parseSeen(std::string_view form);
    bool tolerance(double fallback) {
        // Set first, so that a line ending after the position keeps the fallback. The ~ must stand
        // as a word of its own: "~ 0.1" is read, "~0.1" is refused.
        step_.tolerance = fallback;
        if (cur_.atEnd()) return true;
        if (cur_.word() != "~") return fail("expected ~ TOLERANCE after the position");
        return number("tolerance", step_.tolerance, 0) && end("the tolerance");
    }

    LineCursor cur_;
    Step& step_;
    std::string error_;
};

// Each branch sets the verb, reads its words in order and, unless a value took the rest of the
// line, finishes with end(). Fields a form does not use keep the defaults of Step.
bool LineParser::parse() {
    std::string_view verb = cur_.word();
    if (verb == "scene") {
        step_.verb = Verb::Scene;
        if (!name("scene name")) return false;
        if (!validSceneName(step_.name))
            return fail("bad scene name \"" + step_.name + "\" (letters, digits and _)");
        return end("the scene name");
    }
    if (verb == "store") return parseStore();
    if (verb == "wait") {
        step_.verb = Verb::Wait;
        return seconds(step_.seconds) && end("the seconds");
    }
    if (verb == "frames") {
        step_.verb = Verb::Frames;
        return integer("frame count", step_.count, 0, 10'000'000) && end("the frame count");
    }
    if (verb == "click") {
        step_.verb = Verb::Click;
        return path("object path") && end("the path");
    }
    if (verb == "call") {
        step_.verb = Verb::Call;
        if (!target("target /Path#Type") || !name("method name")) return false;
        // Without an argument step_.value stays null, which is also what a written null gives, so
        // the two cannot be told apart later.
        if (!cur_.atEnd()) return value("argument", step_.value);
        return true;
    }
    if (verb == "hold") return parseHold();
    if (verb == "key") return parseKey();
    if (verb == "teleport") {
        step_.verb = Verb::Teleport;
        return path("object path") && point() && end("the position");
    }
    if (verb == "timescale") {
        step_.verb = Verb::TimeScale;
        return number("time scale", step_.number, 0, Time::kMaxTimeScale) && end("the time scale");
    }
    if (verb == "offline" || verb == "online") {
        step_.verb = verb == "offline" ? Verb::Offline : Verb::Online;
        return end(verb == "offline" ? "offline" : "online");
    }
    if (verb == "press") {
        step_.verb = Verb::Press;
        if (!quoted("label text", step_.text)) return false;
        // Two quotes with nothing between them are a valid quoted text, so emptiness needs its own
        // test.
        if (step_.text.empty()) return fail("the label text is empty");
        return end("the label text");
    }
    if (verb == "aim") return parseAim();
    if (verb == "axis") {
        step_.verb = Verb::Axis;
        return name("axis name") && number("axis value", step_.number, -1, 1) && end("the axis value");
    }
    if (verb == "seed") {
        step_.verb = Verb::Seed;
        std::string_view w = cur_.word();
        if (!need(w, "seed")) return false;
        // Not read with integer(), whose long long stops at about half the range of a uint64_t.
        // The unsigned from_chars also refuses a minus sign, so -1 is a bad seed.
        uint64_t v = 0;
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || ptr != w.data() + w.size())
            return fail("bad seed \"" + std::string(w) + "\" (a whole number from 0)");
        step_.value = v;
        return end("the seed");
    }
    if (verb == "fps") {
        step_.verb = Verb::Fps;
        return integer("frames per second", step_.count, 1, 1000) && end("the frames per second");
    }
    if (verb == "expect") return parseExpect();
    return fail("unknown step \"" + std::string(verb) + "\"");
}

bool LineParser::parseStore() {
    std::string_view how = cur_.word();
    if (how != "set" && how != "setf") return fail("expected store set KEY V or store setf KEY V");
    if (!name("store key")) return false;
    if (how == "set") {
        step_.verb = Verb::StoreSet;
        long long v = 0;
        // The value is read as long long and then held to the range of an int: 2147483648 is
        // refused instead of wrapping round.
        if (!integer("store value", v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return false;
        step_.value = v;
    } else {
        step_.verb = Verb::StoreSetFloat;
        double v = 0;
        if (!number("store value", v)) return false;
        // Stored as a floating-point JSON value even when the line gives a whole number, so "store
        // setf K 3" holds 3.0.
        step_.value = v;
    }
    return end("the value");
}

bool LineParser::parseKey() {
    std::string_view how = cur_.word();
    if (how == "down")
        step_.verb = Verb::KeyDown;
    else if (how == "up")
        step_.verb = Verb::KeyUp;
    else if (how == "tap")
        step_.verb = Verb::KeyTap;
    else
        return fail("expected key down KEY, key up KEY or key tap KEY");
    return name("key name") && end("the key name");
}

bool LineParser::parseHold() {
    step_.verb = Verb::Hold;
    if (!name("axis name") || !number("axis value", step_.number)) return false;
    if (cur_.word() != "for") return fail("expected hold AXIS VALUE for SECONDS");
    return seconds(step_.seconds) && end("the seconds");
}

// expect clear PATH_A PATH_B
bool LineParser::parseClear() {
    step_.expect = ExpectKind::Clear;
    if (!path("first object path")) return false;
    // path() can only write step_.path, so the first path is set aside and put back after the
    // second is read: "expect clear /A /B" ends with path /A and otherPath /B.
    std::string first = step_.path;
    if (!path("second object path")) return false;
    step_.otherPath = step_.path;
    step_.path = first;
    return end("the second path");
}

bool LineParser::parseExpect() {
    step_.verb = Verb::Expect;
    std::string_view form = cur_.word();
    auto& e = step_.expect;
    if (form == "active" || form == "inactive") {
        e = form == "active" ? ExpectKind::Active : ExpectKind::Inactive;
        return path("object path") && end("the path");
    }
    if (form == "store" || form == "storef") {
        e = form == "store" ? ExpectKind::Store : ExpectKind::StoreFloat;
        // No end() here or in the other forms that finish with comparison(), because its value
        // takes the rest of the line.
        return name("store key") && comparison(true);
    }
    if (form == "nostore") {
        e = ExpectKind::NoStore;
        return name("store key") && end("the key");
    }
    if (form == "field") {
        e = ExpectKind::Field;
        return target("target /Path#Type") && name("field name") && comparison(false);
    }
    if (form == "log" || form == "nolog") {
        e = form == "log" ? ExpectKind::Log : ExpectKind::NoLog;
        return quoted("log text", step_.text) && end("the text");
    }
    if (form == "noerrors") {
        e = ExpectKind::NoErrors;
        return end("noerrors");
    }
    if (form == "scene") {
        e = ExpectKind::Scene;
        return name("scene name") && end("the scene name");
    }
    if (form == "timescale") {
        e = ExpectKind::TimeScale;
        return comparison(true);
    }
    if (form == "label") {
        e = ExpectKind::Label;
        // The second argument refuses orderings, and the test below refuses anything but a text,
        // so "== 5" fails while "== \"5\"" passes.
        if (!path("object path") || !comparison(false, true)) return false;
        if (!step_.value.is_string()) return fail("a label is compared with a quoted text");
        return true;
    }
    if (form == "position") {
        e = ExpectKind::Position;
        return path("object path") && point() && tolerance(0.01);
    }
    if (form == "particles") {
        e = ExpectKind::Particles;
        return path("object path") && comparison(true);
    }
    if (form == "clear") return parseClear();
    // Caught before parseSeen, which would report it as an unknown expectation with an empty name.
    if (form.empty()) return fail("missing what to expect");
    return parseSeen(form);
}

// aim PATH X Y Z [upright]
bool LineParser::parseAim() {
    step_.verb = Verb::Aim;
    if (!path("object path") || !point()) return false;
    // Without the last word count keeps its default 0, which leaves the object free to tilt.
    if (cur_.atEnd()) return true;
    if (cur_.word() != "upright") return fail("expected aim PATH X Y Z or aim PATH X Y Z upright");
    step_.count = 1;
    return end("upright");
}

// What an object shows beyond its place: enabled flags, layer, rotation, animation and sound.
bool LineParser::parseSeen(std::string_view form) {
    auto& e = step_.expect;
    if (form == "enabled" || form == "disabled") {
        e = form == "enabled" ? ExpectKind::Enabled : ExpectKind::Disabled;
        return target("target /Path#Type") && end("the target");
    }
    if (form == "layer") {
        e = ExpectKind::Layer;
        return path("object path") && comparison(true);
    }
    if (form == "rotation") {
        e = ExpectKind::Rotation;
        // The same reader as for a position, but here the fallback is half a degree.
        return path("object path") && point() && tolerance(0.5);
    }
    if (form == "clip") {
        e = ExpectKind::Clip;
        if (!path("object path") || !comparison(false, true)) return false;
        if (!step_.value.is_string()) return fail("a clip is compared with a quoted text");
        return true;
    }
    if (form == "playing") {
        e = ExpectKind::Playing;
        if (!path("object path")) return false;
        // A line that stops after the path leaves the text empty, which stands for any clip.
        if (cur_.atEnd()) return true;
        return quoted("clip name", step_.text) && end("the clip name");
    }
    if (form == "silent") {
        e = ExpectKind::Silent;
        return path("object path") && end("the path");
    }
    return fail("unknown expectation \"" + std::string(form) + "\"");
}

// Steps that make sense before the first scene line: they prepare the store and the network.
bool allowedBeforeScene(Verb v) {
    return v == Verb::StoreSet || v == Verb::StoreSetFloat || v == Verb::Offline || v == Verb::Online ||
           v == Verb::Seed || v == Verb::Fps;
}

}  // namespace

Scenario parseScenario(std::string_view text, const std::string& file) {
    Scenario sc;
    sc.file = file;
    bool sawScene = false;
    int number = 0;
    while (!text.empty() || number == 0) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++number;
        // Files are opened in binary mode, so lines ending in CR LF still carry the CR here.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        bool unterminated = false;
        std::string_view line = stripComment(raw, unterminated);
        if (unterminated) {
            sc.errors.push_back({number, "unterminated quote"});
            continue;
        }
        // Blank lines and lines with only a comment give no step, but they have been counted, so
        // later errors keep their true line numbers.
        if (LineCursor(line).atEnd()) continue;
        if (line.find('\0') != std::string_view::npos) {
            sc.errors.push_back({number, "the line holds a NUL character"});
            continue;
        }
        Step step;
        step.source = LineCursor(line).rest();
        LineParser p(line, number, step);
        if (!p.parse()) {
            sc.errors.push_back({number, p.error()});
            continue;
        }
        // Checked after parsing because it depends on the verb; a step with bad syntax has already
        // been reported for that instead.
        if (!sawScene && !allowedBeforeScene(step.verb) && step.verb != Verb::Scene) {
            sc.errors.push_back({number, "this step comes before the first scene line"});
            continue;
        }
        if (step.verb == Verb::Seed || step.verb == Verb::Fps) {
            bool seed = step.verb == Verb::Seed;
            if (sawScene) {
                sc.errors.push_back({number, std::string(seed ? "seed" : "fps") + " belongs before the first scene line"});
                continue;
            }
            // A second line is refused even when it repeats the same value. The first one fills
            // the optional, and that is what this test looks at.
            if (seed ? sc.seed.has_value() : sc.fps.has_value()) {
                sc.errors.push_back({number, std::string(seed ? "a second seed line" : "a second fps line")});
                continue;
            }
            // The value goes into the scenario's own field, and the step is still added to the
            // list below. The fps cast cannot overflow, as the parser limits the count to 1 to
            // 1000.
            if (seed)
                sc.seed = step.value.get<uint64_t>();
            else
                sc.fps = static_cast<int>(step.count);
        }
        sawScene = sawScene || step.verb == Verb::Scene;
        sc.steps.push_back(std::move(step));
    }
    // Reported only when nothing else is wrong, since one of the bad lines may have been the scene
    // line itself.
    if (!sawScene && sc.errors.empty())
        sc.errors.push_back({0, "no scene line: a scenario starts at a scene"});
    return sc;
}

Scenario loadScenario(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives a scenario with one error and no steps, so callers test
    // ok() for this just as for bad lines.
    if (!in) {
        Scenario sc;
        sc.file = path;
        sc.errors.push_back({0, "cannot read the file"});
        return sc;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScenario(text.str(), path);
}

}  // namespace wg::scenario
