#pragma once
// Every picture the interface names must be there: an Image's sprite is a PNG path below the
// assets folder, and the file exists. The file is found, not decoded (only the window decodes it,
// and draws the plain rectangle, with one line in the log, when it cannot).
#include <string>
#include <vector>

#include "engine/scenefile/scene_file.h"

namespace wg {

// One error per sprite that names no PNG file, naming the file, the object and the field.
std::vector<std::string> checkUiSprites(const std::string& assetsDir, const SceneFileOptions& options = {});

}  // namespace wg
