#pragma once
// The models' parts on the GPU: each part's vertex streams uploaded once, at its first draw, and
// kept for as long as the renderer lives (so across scenes, as the model library keeps the models),
// with its material's textures decoded and uploaded once per image. An image that does not decode
// is reported once and its material drawn without it. Needs a current OpenGL 3.3 core context.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/view/model_library.h"

namespace wg {

class ModelMeshes {
  public:
    using Report = std::function<void(const std::string&)>;

    struct Look {
        unsigned baseTexture = 0, normalTexture = 0, emissiveTexture = 0;  // 0: none
        float normalScale = 1.0f;
        bool unlit = false, doubleSided = false, alphaMask = false;
        float alphaCutoff = 0.5f;
    };
    struct Part {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        int skin = -1;
        int jointCount = 0;
        Look look;
    };

    // Vertex attributes 0..2 are position, normal and uv, 12..14 colour, joints and weights; the
    // instance attributes 3..11 read from instanceBuffer, as the primitives' do.
    explicit ModelMeshes(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~ModelMeshes();
    ModelMeshes(const ModelMeshes&) = delete;
    ModelMeshes& operator=(const ModelMeshes&) = delete;

    // The library's part, uploaded at its first request.
    const Part& part(const ModelLibrary& library, int index, const Report& report);

  private:
    void upload(const ModelLibrary& library, int index, Part& out, const Report& report);
    unsigned texture(const ModelAsset& asset, int assetIndex, int textureIndex, const Report& report);

    unsigned instanceBuffer_;
    std::vector<Part> parts_;
    std::vector<bool> uploaded_;
    std::map<std::pair<int, int>, unsigned> textures_;  // (asset, image) -> texture; 0 when it failed
};

}  // namespace wg
