#pragma once
// The desktop front end: a window (SDL2, OpenGL 3.3 core) that draws the running world, plays its
// sounds and feeds it keyboard, mouse and controller input, on the real clock at the target frame
// rate. F11 switches full screen; closing the window or the game's quit ends the run.
#include <ostream>
#include <string>

namespace wg {

class World;
class SessionRecorder;

struct DesktopOptions {
    int targetFps = 60;
    int width = 1280, height = 720;
    std::string screenshotFile;  // written once screenshotAfter seconds have passed; then the run ends
    double screenshotAfter = 1.0;
    std::string inputScript;  // timed synthetic input (app/desktop/view/input_script.h)
    bool hidden = false;      // no visible window (benchmarks)
    double maxSeconds = 0;    // end the run after this much real time; 0: run until closed
    bool uncapped = false;    // no waiting between frames and no frame-rate cap (measuring the renderer)
    std::string assetsDir = "assets";  // where the renderer reads the models the scenes name
    SessionRecorder* recorder = nullptr;  // records the session (F9 closes it); steps at its fixed delta
};

// What runDesktop returns when there is no display to open a window on; the caller goes on headless.
inline constexpr int kNoDisplay = -1;

// Whether a display looks present (DISPLAY or WAYLAND_DISPLAY); otherwise why not.
bool displayPresent(std::string& why);

// Runs the world (its first scene already loaded) in a window until it is closed. Returns the exit
// status, or kNoDisplay (with a line on out) when no window can be opened.
int runDesktop(World& world, const DesktopOptions& options, std::ostream& out);

}  // namespace wg
