#pragma once
// Moving a damaged store file aside, with its SQLite companions, without deleting anything.
#include <chrono>
#include <string>
#include <variant>

namespace wg::store_detail {

struct MovedAside {
    std::string newPath;  // the new name of the main file (or of its first companion found)
};
struct MoveFailed {
    std::string reason;
};

// Renames `path` and any of `path`-wal, -shm, -journal to "<path>.damaged-<YYYYMMDD-HHMMSS>"
// (plus the same suffix), adding "-2", "-3"... when that name is taken. Local time.
std::variant<MovedAside, MoveFailed> moveAside(const std::string& path,
                                               std::chrono::system_clock::time_point now);

// Whether any companion file of `path` is present.
bool hasCompanions(const std::string& path);

}  // namespace wg::store_detail
