#pragma once
// A scenario: the steps of one scenario file, as read by parseScenario (scenario_parser.h).
#include <glm/glm.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_lang/comparison.h"

namespace wg::scenario {

// The longest wait or hold a line may ask for: a day of game time.
inline constexpr double kMaxSeconds = 86'400;
// How deeply lists and records may nest in a value; deeper values are refused, not read.
inline constexpr int kMaxValueDepth = 32;

enum class Verb {
    Scene,          // name
    StoreSet,       // key, value (an int)
    StoreSetFloat,  // key, value (a number)
    Wait,           // seconds
    Frames,         // count
    Click,          // path
    Call,           // path, type, name (the method), value (the argument, null for none)
    Hold,           // name (the axis), number (its value), seconds
    KeyDown,        // name (the key)
    KeyUp,          // name
    KeyTap,         // name
    Teleport,       // path, point
    TimeScale,      // number
    Offline,
    Online,
    Press,  // text (a button's label text)
    Aim,    // path, point; count 1 keeps the object upright (it turns about the vertical only)
    Axis,   // name (the axis), number (its value, held until the next axis step for it)
    Seed,   // value (the random generator's seed, an unsigned whole number)
    Fps,    // count (frames per second)
    Expect,  // expect, with the fields below that its form uses
};

enum class ExpectKind {
    Active,      // path
    Inactive,    // path
    Store,       // name (the key), op, value
    StoreFloat,  // name, op, value
    NoStore,     // name
    Field,       // path, type, name (the field), op, value
    Log,         // text
    NoLog,       // text
    NoErrors,    // nothing: no error line in the log so far
    Scene,       // name
    TimeScale,   // op, value
    Label,       // path, op, value (a string)
    Position,    // path, point, tolerance
    Clear,       // path, otherPath: a ray between the two objects meets no solid collider but theirs
    Enabled,     // path, type
    Disabled,    // path, type
    Layer,       // path, op, value (a whole number)
    Rotation,    // path, point (world Euler angles in degrees), tolerance (degrees)
    Clip,        // path, op, value (a string): the clip of the animation controller's state
    Playing,     // path, text (the clip; empty for any)
    Silent,      // path
    Particles,   // path, op, value (a number): the live particles of the object's systems
};

struct Step {
    int line = 0;
    std::string source;  // the line as written, without its comment
    Verb verb = Verb::Frames;
    ExpectKind expect = ExpectKind::Active;
    std::string path;  // an object path from the scene root, "/Canvas/HUD/Time"
    std::string type;  // a component type name, from PATH#Type
    std::string name;  // scene, key, method, field or axis name, as the verb says
    std::string text;  // the quoted text of expect log / nolog
    double number = 0;
    double seconds = 0;
    long long count = 0;
    glm::vec3 point{0.0f};
    double tolerance = 0;
    CompareOp op = CompareOp::Equal;
    Json value;
    std::string otherPath;  // the second object of expect clear
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Scenario {
    std::string file;  // as given on the command line; starts every message about this scenario
    std::vector<Step> steps;
    // The seed and the frame rate the file asks for (a recording does), over the command line's.
    std::optional<uint64_t> seed;
    std::optional<int> fps;
    std::vector<ParseError> errors;  // bad lines: a scenario with any is not run
    bool ok() const { return errors.empty(); }
};

std::string formatError(const std::string& file, const ParseError& e);  // "FILE:LINE: message"

}  // namespace wg::scenario
