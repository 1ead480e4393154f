#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/app/app_services.h"

extern char** environ;

namespace wg {

Launcher systemLauncher() {
    return [](const std::vector<std::string>& argv) {
        if (argv.empty()) return false;
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
        // The opener is not waited for by the game; a helper thread reaps it when it exits.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return true;
    };
}

}  // namespace wg
