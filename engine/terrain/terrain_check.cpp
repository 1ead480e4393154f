#include "engine/terrain/terrain_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/scenefile/prefab_library.h"
#include "engine/terrain/terrain.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> jsonFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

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
    for (const auto& file : jsonFilesIn(fs::path(assetsDir) / "scenes"))
        add(loadSceneFile(file.string(), assetsDir, options), "scenes/" + file.filename().string());
    for (const auto& file : jsonFilesIn(fs::path(assetsDir) / "prefabs")) {
        const std::string name = file.stem().string();
        const Json scene = {{"objects", Json::array({Json{{"prefab", name}}})}};
        SceneFileOptions alone = options;
        alone.settingsHook = {};
        const std::string label = PrefabLibrary::fileLabel(name);
        add(parseSceneText(scene.dump(), label, assetsDir, alone), label);
    }
    return errors;
}

}  // namespace wg
