/*
 * Renames a store file and its SQLite companions as one group under a shared new base name, so
 * that the set still belongs together afterwards. moveAside first finds a base that is free for
 * all of them, then lists what is present, then renames.
 */
#include "engine/store/file_quarantine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace wg::store_detail {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string stamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself, so a symbolic link whose target is gone still counts as present.
bool present(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The first base name none of whose files exist yet.
std::string freeBase(const std::string& path, const std::string& when) {
    for (int attempt = 1;; ++attempt) {
        std::string base = path + ".damaged-" + when;
        if (attempt > 1) base += "-" + std::to_string(attempt);
        bool taken = present(base);
        // The companion names must be free too, since rename would replace an existing file. If
        // only "<base>-wal" exists, the whole group moves on to the base ending in "-2".
        for (const char* suffix : kCompanions) taken = taken || present(base + suffix);
        if (!taken) return base;
    }
}

}  // namespace

bool hasCompanions(const std::string& path) {
    for (const char* suffix : kCompanions) {
        if (present(path + suffix)) return true;
    }
    return false;
}

std::variant<MovedAside, MoveFailed> moveAside(const std::string& path,
                                               std::chrono::system_clock::time_point now) {
    std::string base = freeBase(path, stamp(now));
    std::vector<std::pair<std::string, std::string>> moves;
    // The main file goes first in the list, which is what makes moves.front() its new name in the
    // result.
    if (present(path)) moves.emplace_back(path, base);
    for (const char* suffix : kCompanions) {
        if (present(path + suffix)) moves.emplace_back(path + suffix, base + suffix);
    }
    if (moves.empty()) return MoveFailed{"there is nothing at " + path};
    // rename() within one directory never copies or truncates: the bytes stay as they were.
    for (const auto& [from, to] : moves) {
        // Stops at the first failure; files renamed before it keep their new names.
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            return MoveFailed{"cannot rename " + from + " to " + to + ": " + std::strerror(errno)};
        }
    }
    return MovedAside{moves.front().second};
}

}  // namespace wg::store_detail
