// Turns a library part into GPU buffers and a material look the first time it is asked for, and
// hands back the stored result afterwards. A request goes through part() to upload(), which
// interleaves the vertex streams, records their layout in a vertex array and resolves the
// material's textures through texture(). Textures are cached apart from the parts, so parts of one
// asset can share them, and a failed decode is cached as 0. Creating, requesting and destroying
// need the same GL objects to be reachable from the current context.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/model_meshes.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "app/desktop/view/model_image.h"
#include "app/desktop/window/gl_texture.h"

namespace wg {

namespace {

// One vertex as it lies in the vbo. Each field is made of floats because attribute() describes
// every stream as GL_FLOAT, so joint indices are converted too. A field added here also needs its
// own attribute() call in upload().
struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 joints;
    glm::vec4 weights;
};

// A primitive without normals gets smooth ones from its triangles.
std::vector<glm::vec3> normalsOf(const ModelPrimitive& p) {
    if (!p.normals.empty()) return p.normals;
    std::vector<glm::vec3> n(p.positions.size(), glm::vec3(0.0f));
    // The bound t + 2 drops an incomplete last triangle: with 7 indices, t takes 0 and 3, and the
    // seventh index is ignored.
    for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
        // The cross product is left unnormalized. Its length is twice the triangle's area, so
        // larger faces weigh more in the sum at a shared vertex.
        glm::vec3 face = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero. Normalizing
    // that would divide by zero, so it gets straight up instead.
    for (glm::vec3& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    return n;
}

// Call with the part's vertex array and vertex buffer bound: the pointer call records whichever
// GL_ARRAY_BUFFER is bound at that moment, and offset counts bytes from that buffer's start.
void attribute(unsigned location, int size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<void*>(offset));
}

}  // namespace

ModelMeshes::~ModelMeshes() {
    for (Part& p : parts_) {
        glDeleteBuffers(1, &p.vbo);
        glDeleteBuffers(1, &p.ebo);
        glDeleteVertexArrays(1, &p.vao);
    }
    for (auto& [key, tex] : textures_)
        if (tex) glDeleteTextures(1, &tex);
    for (auto& [slot, tex] : overrideTextures_)
        if (tex) glDeleteTextures(1, &tex);
}

const ModelMeshes::Part& ModelMeshes::part(const ModelLibrary& library, int index, const Report& report) {
    // The library may have gained parts since the last call. Growing can move the elements, so a
    // reference returned earlier must not be kept across a call that grows the list.
    if (parts_.size() < library.partCount()) {
        parts_.resize(library.partCount());
        uploaded_.resize(library.partCount(), false);
    }
    // The index must lie in 0 to partCount() - 1; a negative one would become a huge size_t.
    size_t i = static_cast<size_t>(index);
    if (!uploaded_[i]) {
        upload(library, index, parts_[i], report);
        uploaded_[i] = true;
    }
    return parts_[i];
}

unsigned ModelMeshes::texture(const ModelAsset& asset, int assetIndex, int textureIndex, const Report& report) {
    const Model& model = *asset.model;
    if (textureIndex < 0 || textureIndex >= static_cast<int>(model.textures.size())) return 0;
    int image = model.textures[static_cast<size_t>(textureIndex)].image;
    // The key holds the image, not the texture index: if textures 0 and 3 of an asset both name
    // image 1, the second request finds the first one's upload.
    auto key = std::make_pair(assetIndex, image);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    DecodedImage decoded = decodeModelImage(model, image);
    unsigned tex = 0;
    if (!decoded.ok()) {
        if (report) report("model: " + decoded.error + "; drawn without it");
    } else {
        tex = upload(decoded);
    }
    // A failure is stored as 0 as well, so the decode is neither tried nor reported again.
    textures_[key] = tex;
    return tex;
}

unsigned ModelMeshes::overrideTexture(const ModelLibrary& library, int slot, const Report& report) {
    auto found = overrideTextures_.find(slot);
    if (found != overrideTextures_.end()) return found->second;
    const std::string& name = library.textureName(slot);
    std::filesystem::path rel(name);
    // Any \"..\" component is refused, even in a path such as a/../b.png that would end up inside
    // the folder.
    bool below = !rel.is_absolute() &&
                 std::none_of(rel.begin(), rel.end(), [](const std::filesystem::path& p) { return p == ".."; });
    DecodedImage decoded;
    if (below) decoded = decodeImageFile((std::filesystem::path(library.assetsDir()) / rel).string(), name);
    else decoded.error = "\"" + name + "\" is not a path below the assets folder";
    unsigned tex = 0;
    if (decoded.ok()) tex = upload(decoded);
    else if (report) report("material override: mainTexture " + decoded.error + "; the model's own texture is drawn");
    overrideTextures_[slot] = tex;
    return tex;
}

unsigned ModelMeshes::upload(const DecodedImage& decoded) {
    // Images are stored top row first; glTF's uv (0, 0) is the image's top-left corner.
    return uploadRgbaTexture(decoded.width, decoded.height, decoded.rgba.data(), TextureWrap::Repeat);
}

void ModelMeshes::upload(const ModelLibrary& library, int index, Part& out, const Report& report) {
    const ModelPart& part = library.part(index);
    const ModelAsset& asset = library.asset(part.asset);
    const Model& model = *asset.model;
    const ModelPrimitive& p =
        model.meshes[static_cast<size_t>(part.mesh)].primitives[static_cast<size_t>(part.primitive)];
    std::vector<glm::vec3> normals = normalsOf(p);
    std::vector<ModelVertex> vertices(p.positions.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        ModelVertex& mv = vertices[v];
        mv.position = p.positions[v];
        mv.normal = normals[v];
        mv.uv = p.uvs.empty() ? glm::vec2(0.0f) : p.uvs[v];
        // Only red, green and blue are converted from linear to display values; alpha is passed on
        // unchanged. Without a colour stream the vertex is white, which leaves a multiplied colour
        // as it was.
        mv.color = p.colors.empty() ? glm::vec4(1.0f) : glm::vec4(linearToDisplay(glm::vec3(p.colors[v])), p.colors[v].a);
        mv.joints = p.joints.empty() ? glm::vec4(0.0f) : glm::vec4(p.joints[v]);
        mv.weights = p.weights.empty() ? glm::vec4(0.0f) : p.weights[v];
    }
    glGenVertexArrays(1, &out.vao);
    glBindVertexArray(out.vao);
    glGenBuffers(1, &out.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, out.vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(ModelVertex), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &out.ebo);
    // The element buffer binding belongs to the vertex array, so this must happen while out.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, p.indices.size() * sizeof(uint32_t), p.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, offsetof(ModelVertex, position));
    attribute(1, 3, offsetof(ModelVertex, normal));
    attribute(2, 2, offsetof(ModelVertex, uv));
    attribute(12, 4, offsetof(ModelVertex, color));
    attribute(13, 4, offsetof(ModelVertex, joints));
    attribute(14, 4, offsetof(ModelVertex, weights));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are not set here, so they must be set with this vertex array bound before a draw.
    for (unsigned a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    out.indexCount = static_cast<int>(p.indices.size());
    if (part.skin >= 0 && !p.joints.empty()) {
        int joints = static_cast<int>(model.skins[static_cast<size_t>(part.skin)].joints.size());
        // With a limit of 64, a skin of 64 joints is kept; one of 65 leaves out.skin at -1 and
        // jointCount at 0.
        if (joints <= maxJoints_) {
            out.skin = part.skin;
            out.jointCount = joints;
        } else if (report) {
            report("model: " + model.label + ": skins[" + std::to_string(part.skin) + "] has " +
                   std::to_string(joints) + " joints, the window poses at most " + std::to_string(maxJoints_) +
                   "; drawn in its bind pose");
        }
    }
    // A part without a material keeps Look's defaults: no textures, lit, single-sided and no alpha
    // mask.
    if (part.material >= 0) {
        const ModelMaterial& m = model.materials[static_cast<size_t>(part.material)];
        out.look.baseTexture = texture(asset, part.asset, m.baseColorTexture, report);
        out.look.normalTexture = texture(asset, part.asset, m.normalTexture, report);
        out.look.emissiveTexture = texture(asset, part.asset, m.emissiveTexture, report);
        out.look.normalScale = m.normalScale;
        out.look.unlit = m.unlit;
        out.look.doubleSided = m.doubleSided;
        out.look.alphaMask = m.alphaMode == AlphaMode::Mask;
        out.look.alphaCutoff = m.alphaCutoff;
    }
}

}  // namespace wg
