#pragma once
// ModelCache: models by file path, read once and shared by every scene that names them (so a
// scene change does not read its models again). A file that fails is not kept: it is read again
// the next time it is asked for, so a mended file loads without a restart.
#include <map>
#include <memory>
#include <string>

#include "engine/model/model_loader.h"

namespace wg {

class ModelCache {
  public:
    // The model at `path` (errors name it as `label`, the path itself when empty).
    ModelLoad get(const std::string& path, const std::string& label = "");
    bool contains(const std::string& path) const { return models_.count(path) != 0; }
    size_t size() const { return models_.size(); }
    void clear() { models_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
};

}  // namespace wg
