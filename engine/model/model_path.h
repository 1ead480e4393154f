#pragma once
// Where a renderer's `model` name lives: a .glb below the assets' models folder. Shared by the
// check and the desktop, so both accept and refuse the same names with the same words.
#include <string>

namespace wg {

struct ModelPath {
    std::string path;   // the file to read
    std::string label;  // "models/props/crate.glb", as errors name it
    std::string error;  // set when the name is refused or the file is not there
    bool ok() const { return error.empty(); }
};

ModelPath resolveModelPath(const std::string& assetsDir, const std::string& name);

}  // namespace wg
