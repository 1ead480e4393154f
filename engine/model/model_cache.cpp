/*
 * Reads a model on the first request for a path and then hands out the same shared object; the
 * path alone is the key, so a later call's label has no effect.
 */
#include "engine/model/model_cache.h"

namespace wg {

ModelLoad ModelCache::get(const std::string& path, const std::string& label) {
    if (auto it = models_.find(path); it != models_.end()) return {it->second, ""};
    ModelLoad load = readModelFile(path, label.empty() ? path : label);
    if (load.ok()) models_.emplace(path, load.model);
    return load;
}

}  // namespace wg
