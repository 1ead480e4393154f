/*
 * Gives store tests a place to work and a view of what was reported. ScratchDir makes a unique
 * directory and deletes it when it goes out of scope, while ErrorLines hands out a sink that
 * appends reported lines to its list. The two byte helpers work in binary, so tests can plant and
 * compare exact contents.
 */
#pragma once
// A scratch directory per test and an error collector for the store tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/saved_store.h"

namespace wg::test {

class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp writes the chosen name over the X's in this buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "wg_store_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        // Collects failures, so cleaning up does not throw from a destructor.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    // Every entry of the directory whose name starts with `prefix`.
    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

  private:
    std::string path_;
};

struct ErrorLines {
    std::vector<std::string> lines;
    // The sink points at this object, which must stay in place for as long as the sink may be
    // called.
    ErrorSink sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace wg::test
