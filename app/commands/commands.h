#pragma once
// The executable's commands. Each returns the process exit status and writes to out.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands/play_start.h"

namespace wg {

struct CommonOptions {
    std::string assetsDir;
    std::string savePath;  // empty: the store's default location
    uint64_t seed = 1;
    bool seedGiven = false;  // play seeds from the clock unless --seed is given
    int fps = 60;
    bool headless = false;
};

// Checks the options shared by every command; returns an error text (empty when all is well).
std::string checkCommonOptions(const CommonOptions& options);

// What `play` hands to the window (unused headless).
struct PlayWindowOptions {
    std::string screenshotFile;  // write a PNG after screenshotAfter seconds, then stop
    double screenshotAfter = 1.0;
    std::string inputScript;  // timed synthetic input for the window
    int level = 0;            // > 0: straight into this level of the play scene, menus skipped
    bool uncapped = false;    // the window draws as fast as it can
    PlayStart start;          // the scene and the store seeds the run starts at (headless too)
    std::string recordFile;   // record the session in the window as a scenario file
    int width = 1280, height = 720;  // the window's size in pixels
};

int runPlay(const CommonOptions& options, double seconds, std::ostream& out);
int runPlay(const CommonOptions& options, double seconds, const PlayWindowOptions& window, std::ostream& out);
int runDemo(const CommonOptions& options, std::ostream& out);
int runScenarios(const CommonOptions& options, const std::vector<std::string>& files, std::ostream& out);
int runCheck(const CommonOptions& options, std::ostream& out);

}  // namespace wg
