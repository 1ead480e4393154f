#pragma once
// AppServices: what the game asks of the device. Opening an address is allowed only for http,
// https and market addresses made of plain address characters; anything else is refused with an
// error line. Headless (no launcher) an allowed address is only logged; on the desktop it is also
// handed to the launcher as an argument vector, never through a shell. The engine's services start
// headless; the desktop front end gives them the system launcher once its window is open.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class Log;

// Runs a program with the given arguments (argv[0] is the program); returns whether it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

class AppServices {
  public:
    explicit AppServices(Log& log, Launcher launcher = {}) : log_(log), launcher_(std::move(launcher)) {}

    // Returns whether the address was allowed.
    bool openUrl(const std::string& address);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Who opens allowed addresses from now on; an empty launcher makes the run headless again.
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    void quit();
    bool quitRequested() const { return quitRequested_; }

    // A setting, so that offline behaviour can be tried out.
    bool internetReachable() const { return reachable_; }
    void setInternetReachable(bool on) { reachable_ = on; }

    // "Linux" on this build; never the engine's editor.
    std::string platform() const { return platform_; }
    void setPlatform(std::string p) { platform_ = std::move(p); }

  private:
    Log& log_;
    Launcher launcher_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    bool reachable_ = true;
    std::string platform_ = "Linux";
};

// Why an address may not be opened; empty when it may.
std::string urlRefusal(std::string_view address);

// The desktop's launcher: starts the program found on PATH with posix_spawnp (no shell) and does
// not wait for it. The system opener is "xdg-open".
Launcher systemLauncher();
inline constexpr const char* kSystemOpener = "xdg-open";

}  // namespace wg
