#pragma once
// The check of the terrains a scene names: each one's field builds (its height map exists and is a
// 16-bit greyscale PNG of the size asked for, or its profile's fields are sound). Run by
// `wildguard check`; it reads heights, which are gameplay data, and never a colour texture.
#include <string>
#include <vector>

#include "engine/scenefile/scene_file.h"

namespace wg {

// Every scene and, alone, every prefab of assetsDir; "scenes/Hills.json: Terrain on /Ground: ...".
// Files that do not build are skipped: checkAssets reports their errors.
std::vector<std::string> checkTerrainAssets(const std::string& assetsDir,
                                            const SceneFileOptions& options = {});

}  // namespace wg
