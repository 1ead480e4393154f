#pragma once
// Reads a glTF 2.0 binary (.glb) into a Model. Every fault of the file (a truncated or foreign file,
// missing buffers, accessors out of range, a clip channel naming no node, a texture that is not an
// image) comes back as one error line that starts with the file's label; nothing is half-read.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/model/model.h"

namespace wg {

struct ModelLoad {
    std::shared_ptr<const Model> model;  // null whenever error is set
    std::string error;
    bool ok() const { return model != nullptr; }
};

// `label` names the file in errors and becomes Model::label.
ModelLoad readModel(const unsigned char* data, size_t size, const std::string& label);
ModelLoad readModelFile(const std::string& path, const std::string& label);

}  // namespace wg
