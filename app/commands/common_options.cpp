/*
 * Returns the text of the first problem met: a frame rate outside 1 to 1000, or no scenes folder
 * inside the assets folder.
 */
#include <filesystem>

#include "app/commands/commands.h"

namespace wg {

std::string checkCommonOptions(const CommonOptions& options) {
    if (options.fps < 1 || options.fps > 1000) return "--fps must be between 1 and 1000";
    // With ec passed, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "scenes", ec))
        return "no assets folder with scenes at \"" + options.assetsDir + "\" (give one with --assets DIR)";
    return "";
}

}  // namespace wg
