#pragma once
// The controls told to a new player where he first needs them, each once: how to walk, look round,
// fire and jump when he is first on foot, how to drive when he first sits in a vehicle, and the door
// key when he first stands by a door. A hint goes once he has used its control, or after a while;
// the saved store then remembers it ("hint_move", "hint_camera", "hint_fire", "hint_jump",
// "hint_drive", "hint_door": 1 once seen), so a later run never shows it again.
#include <optional>
#include <string>
#include <vector>

namespace wg {

class SavedStore;

enum class Hint { Move, Camera, Fire, Jump, Drive, Door };

// What the level shows the player doing this frame.
struct HintSituation {
    bool playing = false;  // a level runs: no dialog, no loading screen
    bool onFoot = false;
    bool driving = false;
    bool byDoor = false;
};

// The controls the player used this frame.
struct ControlsUsed {
    bool move = false, camera = false, fire = false, jump = false, door = false;
};

struct HintText {
    std::vector<std::string> keys;  // the key caps, in order
    std::string action;
};

class FirstRunHints {
  public:
    static constexpr double kLongestShown = 10.0;  // seconds a hint stays when its control is not used
    static constexpr double kAfterUse = 0.8;       // seconds it stays once used, so it is not snatched away

    static const char* storeKey(Hint hint);
    // Whether a saved key is one of the hints' own (the window writes them; a headless run never does).
    static bool isHintKey(const std::string& key);
    static HintText text(Hint hint);

    // The hint to show this frame, if any; store may be null (nothing is remembered).
    std::optional<Hint> update(SavedStore* store, const HintSituation& situation, const ControlsUsed& used,
                               double now);

  private:
    static bool needed(Hint hint, const HintSituation& s);
    static bool usedFor(Hint hint, const ControlsUsed& used);

    std::optional<Hint> shown_;
    double shownSince_ = 0;
    double usedAt_ = -1;
};

}  // namespace wg
