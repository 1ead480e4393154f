/*
 * Turns a model name into a label and a file path, judging the name as text first and looking on
 * disk only when it passes.
 */
#include "engine/model/model_path.h"

#include <algorithm>
#include <filesystem>

namespace wg {

namespace fs = std::filesystem;

ModelPath resolveModelPath(const std::string& assetsDir, const std::string& name) {
    ModelPath out;
    fs::path rel(name);
    bool escapes = rel.is_absolute() ||
                   std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; });
    // The extension must match exactly, case included: "crate.GLB" is refused.
    if (escapes || rel.extension() != ".glb") {
        out.error = "\"" + name + "\" is not a .glb path below models/";
        return out;
    }
    out.label = "models/" + rel.generic_string();
    out.path = (fs::path(assetsDir) / "models" / rel).string();
    std::error_code ec;
    // With the error_code a failed lookup reads as "not there" instead of throwing; path and label
    // stay filled beside the error.
    if (!fs::is_regular_file(out.path, ec)) out.error = "no model \"" + name + "\" (" + out.label + " not found)";
    return out;
}

}  // namespace wg
