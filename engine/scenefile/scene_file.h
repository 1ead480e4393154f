#pragma once
// Scene files (assets/scenes/<name>.json) and prefabs (assets/prefabs/<name>.json): read, checked
// whole and built into detached object trees. A file with any error builds nothing; every error
// names the file, the object path and the field (docs/scene-format.md lists them).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg {

// Checks (apply=false) or applies (apply=true, once the build succeeded) a scene's "settings"
// object, an empty object when the file has none; returns false after appending errors.
using SceneSettingsHook =
    std::function<bool(World&, const Json& settings, std::vector<std::string>& errors, bool apply)>;

struct SceneFileResult {
    std::vector<std::unique_ptr<SceneObject>> roots;  // empty whenever errors is not
    Json settings = Json::object();
    std::vector<std::string> errors;
    std::string name;  // the file's "name"
    bool ok() const { return errors.empty(); }
};

struct SceneFileOptions {
    const TypeRegistry* registry = &TypeRegistry::global();
    SceneSettingsHook settingsHook;
    World* world = nullptr;  // handed to the hook; a scratch world stands in when null
};

SceneFileResult parseSceneText(std::string_view text, const std::string& fileLabel,
                               const std::string& assetsDir, const SceneFileOptions& options);
SceneFileResult parseSceneText(std::string_view text, const std::string& fileLabel,
                               const std::string& assetsDir, SceneSettingsHook hook = {});

// Messages name the file by its path below assetsDir when it lies there ("scenes/Main.json").
SceneFileResult loadSceneFile(const std::string& path, const std::string& assetsDir,
                              const SceneFileOptions& options);
SceneFileResult loadSceneFile(const std::string& path, const std::string& assetsDir,
                              SceneSettingsHook hook = {});

// Scenes by name from assetsDir/scenes/<name>.json, with the global type registry.
SceneSource makeSceneSource(std::string assetsDir, SceneSettingsHook settingsHook = {});

// Builds every scene and every prefab (alone) of assetsDir; every error found, empty when all is well.
// The .json files directly in a folder, in name order; none when it cannot be read.
std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& dir);

// Every scene file, then every prefab built alone as the one object of a scene, each with the label
// its errors carry ("scenes/Name.json", the prefab's file label).
void forEachAssetFile(const std::string& assetsDir, const SceneFileOptions& options,
                      const std::function<void(const SceneFileResult&, const std::string& label)>& visit);

std::vector<std::string> checkAssets(const std::string& assetsDir, const SceneFileOptions& options);
std::vector<std::string> checkAssets(const std::string& assetsDir, SceneSettingsHook hook = {});

}  // namespace wg
