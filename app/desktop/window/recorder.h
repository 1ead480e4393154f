#pragma once
// SessionRecorder: writes what the player does in the window as a scenario file a person can read
// and edit, frame by frame: the seed, the frame rate and the store the run started with, then the
// keys and axes each frame ran with, the buttons clicked (by their object paths) and, as comments,
// the scenes loaded. finish() closes it with expectations of the state at hand (the scene, the
// saved store, the player's position), so that replaying it headless checks that it arrives there.
//
// The run it records must step the world at frameDelta(): the scenario replays at that fixed delta.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/saved_store.h"

namespace wg {

class World;

class SessionRecorder {
  public:
    struct Start {
        uint64_t seed = 1;
        int fps = 60;
        std::vector<SavedStore::Entry> store;  // before the first scene loaded
        std::string scene;                     // the first scene
    };
    SessionRecorder(std::string file, Start start);
    ~SessionRecorder();

    // Notes the scenes the world loads from now on.
    void watch(World& world);
    // After each frame: the input that frame ran with.
    void afterFrame(World& world);
    // A comment at this point of the recording: what changed the run that the replay does not do.
    void note(const std::string& text);
    // A button clicked between frames, by its object path.
    void click(const std::string& path);
    // Ends the recording with the state at hand and writes the file; returns what went wrong, or an
    // empty text. Later calls, and the other calls after it, do nothing.
    std::string finish(World& world, const std::string& why);

    bool recording() const { return !finished_; }
    double frameDelta() const { return 1.0 / start_.fps; }
    const std::string& file() const { return file_; }
    const std::string& text() const { return text_; }  // what is recorded so far

  private:
    void flushFrames();
    void line(const std::string& l) { text_ += l + '\n'; }

    std::string file_;
    Start start_;
    std::string text_;
    long long pendingFrames_ = 0;  // frames run since the last line
    long long frame_ = 0;
    std::map<std::string, float> axes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the world's listener outlives us
    bool finished_ = false;
};

}  // namespace wg
