#pragma once
// The prefab files of an assets folder (prefabs/<name>.json), each read and parsed once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/type_info.h"

namespace wg {

class PrefabLibrary {
  public:
    explicit PrefabLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    static std::string fileLabel(const std::string& name) { return "prefabs/" + name + ".json"; }
    bool exists(const std::string& name) const;
    // The prefab's root object, or nullptr when it is missing or unreadable. A file's own errors
    // (malformed JSON) are appended to errors the first time only.
    const Json* root(const std::string& name, std::vector<std::string>& errors);

  private:
    std::string path(const std::string& name) const;
    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<Json>> loaded_;  // nullptr: tried and failed
};

}  // namespace wg
