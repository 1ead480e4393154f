#pragma once
// Model: what a glTF 2.0 file holds, as plain CPU-side data. Indices between the parts (a node's
// mesh, a primitive's material, a skin's joints) are checked when the file is read, so every index
// here is either -1 (none) or in range.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

// One draw: a vertex stream with one material. Optional streams are empty when the file has none;
// present streams have one entry per position.
struct ModelPrimitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;     // COLOR_0, RGB files read with alpha 1
    std::vector<glm::u16vec4> joints;  // JOINTS_0: indices into the skin's joint list
    std::vector<glm::vec4> weights;    // WEIGHTS_0
    std::vector<uint32_t> indices;     // triangles; a file without indices gets 0..n-1
    int material = -1;                 // -1: the default material
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

enum class AlphaMode { Opaque, Mask, Blend };

// Metal/rough material. Texture fields index Model::textures.
struct ModelMaterial {
    std::string name;
    glm::vec4 baseColorFactor{1.0f};
    int baseColorTexture = -1;
    float metallicFactor = 1.0f;
    float roughnessFactor = 1.0f;
    int metallicRoughnessTexture = -1;
    int normalTexture = -1;
    float normalScale = 1.0f;
    glm::vec3 emissiveFactor{0.0f};
    int emissiveTexture = -1;
    bool unlit = false;  // KHR_materials_unlit: drawn in its base colour, no lighting
    bool doubleSided = false;
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
};

struct ModelTexture {
    int image = -1;
};

// An image as stored in the file (PNG or JPEG bytes), recognised by its header but not decoded:
// decoding is the desktop's business.
struct ModelImage {
    std::string name;
    std::string mimeType;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> encoded;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;                     // node indices
    std::vector<glm::mat4> inverseBindMatrices;  // one per joint (identity when the file has none)
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

// Key times ascend; values hold xyz (translation, scale) or a quaternion as xyzw (rotation).
struct AnimationChannel {
    int node = -1;
    ChannelPath path = ChannelPath::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;  // the last key time of any channel
    bool loops = true;      // the clip's extras {"loop": false} makes it hold its last pose
    std::vector<AnimationChannel> channels;
};

struct Model {
    std::string label;  // the file, as errors name it
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelImage> images;
    std::vector<ModelNode> nodes;
    std::vector<int> nodeOrder;  // every node, parents before their children
    std::vector<ModelSkin> skins;
    std::vector<AnimationClip> clips;

    const AnimationClip* findClip(std::string_view name) const;
    int findNode(std::string_view name) const;      // -1 when absent
    int findMaterial(std::string_view name) const;  // -1 when absent
};

}  // namespace wg
