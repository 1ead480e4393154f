#pragma once
// The check of the terrains a scene names: each one's field builds (its height map exists and is a
// 16-bit greyscale PNG of the size asked for, or its profile's fields are sound), and its dressing
// places something, inside the field, at sound densities and scales (the dressing's models are
// checked with the other models, engine/model/scene_models.h). Run by
// `wildguard check`; it reads heights, which are gameplay data, and never a colour texture.
#include <string>
#include <vector>

#include "engine/scenefile/scene_file.h"

namespace wg {

class HeightField;
class Terrain;

// The faults of a terrain's dressing on its built field ("Terrain on /Ground: dressing[0]...").
std::vector<std::string> checkDressing(const Terrain& terrain, const HeightField& field);

// Every scene and, alone, every prefab of assetsDir; "scenes/Hills.json: Terrain on /Ground: ...".
// Files that do not build are skipped: checkAssets reports their errors.
std::vector<std::string> checkTerrainAssets(const std::string& assetsDir,
                                            const SceneFileOptions& options = {});

}  // namespace wg
