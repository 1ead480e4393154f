#include "engine/terrain/terrain_check.h"

#include "engine/scenefile/scene_file.h"
#include "engine/terrain/terrain.h"

namespace wg {
namespace {

void visit(const SceneObject& obj, const std::string& label, const std::string& assetsDir,
           std::vector<std::string>& errors) {
    for (Terrain* terrain : obj.getAll<Terrain>()) {
        std::string error;
        if (!Terrain::buildField(*terrain, assetsDir, error)) errors.push_back(label + ": " + error);
    }
    for (const auto& child : obj.children()) visit(*child, label, assetsDir, errors);
}

}  // namespace

std::vector<std::string> checkTerrainAssets(const std::string& assetsDir, const SceneFileOptions& options) {
    std::vector<std::string> errors;
    auto add = [&](const SceneFileResult& r, const std::string& label) {
        if (!r.ok()) return;
        for (const auto& root : r.roots) visit(*root, label, assetsDir, errors);
    };
    forEachAssetFile(assetsDir, options, add);
    return errors;
}

}  // namespace wg
