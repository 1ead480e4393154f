/*
 * Maps a prefab name to its file under the assets folder and hands out the parsed JSON, caching
 * failures as well as successes so that each name is read once per library.
 */
#include "engine/scenefile/prefab_library.h"

#include <filesystem>

#include "engine/scenefile/json_text.h"

namespace wg {

std::string PrefabLibrary::path(const std::string& name) const {
    return (std::filesystem::path(assetsDir_) / "prefabs" / (name + ".json")).string();
}

bool PrefabLibrary::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path(name), ec);
}

const Json* PrefabLibrary::root(const std::string& name, std::vector<std::string>& errors) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    // The null entry goes in before the read, so a failed read or parse is remembered and later
    // calls return nullptr without repeating its errors.
    std::unique_ptr<Json>& slot = loaded_[name];
    auto text = readTextFile(path(name), fileLabel(name), errors);
    if (!text) return nullptr;
    if (auto doc = parseJsonText(*text, fileLabel(name), errors))
        slot = std::make_unique<Json>(std::move(*doc));
    return slot.get();
}

}  // namespace wg
