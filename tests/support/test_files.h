#pragma once
// What several tests read from disk: a whole file's bytes, and one of the project's committed
// models (a failed read is a test failure that names the file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/model/model_loader.h"

namespace wg::test_files {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A model below the project's assets/models, by its path there ("vehicles/jeep.glb").
inline std::shared_ptr<const Model> loadAssetModel(const std::string& name) {
    ModelLoad l = readModelFile(std::string(WG_ASSETS_DIR) + "/models/" + name, "models/" + name);
    EXPECT_TRUE(l.ok()) << l.error;
    return l.model;
}

}  // namespace wg::test_files
