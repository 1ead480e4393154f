#pragma once
// The models the window draws, by the name a renderer gives (`MeshRenderer.model`), each read once
// through a ModelCache that outlives scenes and cut into parts: one part per primitive of a node
// that holds a mesh, with the node's rest matrix and the part's bounds. Parts have stable indices,
// which the GPU side uploads once and the draw list batches by. A name that does not read is
// reported once (naming the file) and its renderer draws its primitive instead. No GL here.
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/model_cache.h"

namespace wg {

// glTF is right-handed and the world is left-handed: a model is mirrored across x at its root, so
// its front (+z) stays its object's forward and its left arm stays on its left.
glm::mat4 modelRootMatrix();

struct ModelPart {
    int asset = -1;     // ModelLibrary::asset index
    int node = -1;      // the node that draws it
    int mesh = -1, primitive = -1;
    int material = -1;  // the model's material, -1: the default one
    int skin = -1;      // skinned: posed by the skin's joints, the node's own matrix not applied
    glm::mat4 restMatrix{1.0f};  // root x the node's global rest matrix (root alone when skinned)
    glm::vec3 centre{0.0f};      // bounds in the object's space, at rest
    float radius = 0;
};

struct ModelAsset {
    std::shared_ptr<const Model> model;
    int firstPart = 0, partCount = 0;
    bool skinned = false;
    glm::vec3 centre{0.0f};  // the whole model's bounds in the object's space, at rest
    float radius = 0;
};

class ModelLibrary {
  public:
    using Report = std::function<void(const std::string&)>;
    explicit ModelLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // The asset index of a model name, or -1 when it cannot be drawn (reported once per name).
    int find(const std::string& name, const Report& report);
    // Names that failed are tried again (after a scene change: a mended file then loads).
    void forgetFailures() { failed_.clear(); }

    const ModelAsset& asset(int index) const { return assets_[static_cast<size_t>(index)]; }
    const ModelPart& part(int index) const { return parts_[static_cast<size_t>(index)]; }
    size_t partCount() const { return parts_.size(); }
    size_t assetCount() const { return assets_.size(); }

  private:
    int add(std::shared_ptr<const Model> model);

    std::string assetsDir_;
    ModelCache cache_;
    std::map<std::string, int, std::less<>> byName_;
    std::map<std::string, bool, std::less<>> failed_;
    std::deque<ModelAsset> assets_;
    std::vector<ModelPart> parts_;
};

}  // namespace wg
