#pragma once
// The check of the models a scene names: every MeshRenderer's model exists below assets/models and
// reads, its material overrides name materials the model has, and every clip an animation state
// (AnimState.clip) or clip player names is in a model its object (or a descendant) draws. Objects
// that draw only primitives are not asked for clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/model/model_cache.h"
#include "engine/scenefile/scene_file.h"

namespace wg {

// Errors of one built tree; `fileLabel` starts each ("scenes/Main.json: /Ranger/Body: ...").
std::vector<std::string> checkSceneModels(const std::vector<std::unique_ptr<SceneObject>>& roots,
                                          const std::string& fileLabel, const std::string& assetsDir,
                                          ModelCache& cache);

// Every scene and, alone, every prefab of assetsDir, checked as above. Files that do not build are
// skipped: checkAssets reports their errors.
std::vector<std::string> checkModelAssets(const std::string& assetsDir, const SceneFileOptions& options = {});

}  // namespace wg
