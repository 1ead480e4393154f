// The glTF reader: tinygltf parses the JSON, this file checks every index and byte range and copies
// the data into a Model. Images are recognised by their header (PNG or JPEG), never decoded.
#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <glm/gtx/matrix_decompose.hpp>
#include <iterator>

#include "engine/model/glb_container.h"
#include "engine/model/model_loader.h"

namespace wg {

namespace {

// --- images: header only -------------------------------------------------------------------------

bool isPng(const unsigned char* p, int n) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return n >= 8 && std::memcmp(p, sig, 8) == 0;
}
bool isJpeg(const unsigned char* p, int n) {
    return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

// tinygltf calls this back with the encoded bytes of an image. Width, height and channel count
// come from stb_image's look at the header.
bool recogniseImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    std::string what =
        "images[" + std::to_string(index) + "]" + (image->name.empty() ? "" : " (\"" + image->name + "\")");
    int w = 0, h = 0, channels = 0;
    // stb_image knows further formats, such as BMP and GIF, so the signature test is what limits
    // images to PNG and JPEG.
    bool known = isPng(bytes, size) || isJpeg(bytes, size);
    if (!known || !stbi_info_from_memory(bytes, size, &w, &h, &channels) || w <= 0 || h <= 0) {
        if (err) *err += what + ": not an image (neither a PNG nor a JPEG header)";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = channels;
    // Marks the image field as holding the encoded file rather than decoded pixels.
    image->as_is = true;
    // A type stated by the file is kept; the signature supplies one only when it is empty.
    if (image->mimeType.empty()) image->mimeType = isPng(bytes, size) ? "image/png" : "image/jpeg";
    image->image.assign(bytes, bytes + size);  // the encoded bytes, for the desktop to decode
    return true;
}

// Models are single .glb files: nothing outside them is read.
bool noFileExists(const std::string&, void*) {
    return false;
}
std::string keepPath(const std::string& p, void*) {
    return p;
}
bool refuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to the outside file \"" + path + "\" (a model is one self-contained .glb)";
    return false;
}
bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// --- accessors -----------------------------------------------------------------------------------

struct Fail {
    // Says where in the model the problem lies, without the file. The helpers below throw it
    // through convert, and readModel catches it and puts the label in front.
    std::string message;
};

// Gives nodes[3] ("Arm") for node 3 named Arm, and plain nodes[3] when it has no name.
std::string named(const std::string& kind, size_t i, const std::string& name) {
    return kind + "[" + std::to_string(i) + "]" + (name.empty() ? "" : " (\"" + name + "\")");
}

// Normalized whole numbers are scaled to 0..1 or -1..1, so an unsigned byte of 51 gives 0.2;
// without the flag it stays 51. An unsigned int is converted as it is, whatever the flag says.
float componentAsFloat(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied byte by byte because the offset into the buffer need not be aligned for a
            // float. The wider types below do the same.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            float v = static_cast<float>(static_cast<int8_t>(p[0]));
            // Signed types have one more negative value than positive: -128 / 127 is about -1.008,
            // which the clamp brings back to -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
    }
    return 0.0f;
}

// Stays in whole numbers throughout, because a float could not hold every index above 16777216
// exactly. A type not listed gives 0, so callers have view() restrict the types first.
uint32_t componentAsIndex(const unsigned char* p, int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return p[0];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
    return 0;
}

// One accessor, resolved to a base pointer and stride after every range check.
struct AccessorView {
    // Points into a buffer of the tinygltf model, so a view must not outlive that model.
    const unsigned char* base = nullptr;
    // Bytes from the start of one element to the start of the next; larger than an element when
    // several attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
    // Does no range check: i must stay below count and c below components. For float vectors with
    // a stride of 32, component 2 of element 3 lies 3 * 32 + 2 * 4 = 104 bytes past base.
    const unsigned char* element(size_t i, int c) const {
        return base + i * stride + size_t(c) * size_t(tinygltf::GetComponentSizeInBytes(componentType));
    }
};

class Reader {
  public:
    // Keeps a reference only, so the tinygltf model must live longer than the Reader.
    explicit Reader(const tinygltf::Model& gm) : gm_(gm) {}

    // `types` lists the accepted accessor types (TINYGLTF_TYPE_*), `componentTypes` the accepted
    // component types.
    AccessorView view(int index, const std::string& what, std::initializer_list<int> types,
                      std::initializer_list<int> componentTypes) const {
        // The tests follow the chain from accessor to buffer view to buffer, and each index is
        // proved before it is used. `what` names the place in the file for the message.
        if (index < 0 || size_t(index) >= gm_.accessors.size())
            throw Fail{what + ": names missing accessor " + std::to_string(index) + " (the file has " +
                       std::to_string(gm_.accessors.size()) + ")"};
        const tinygltf::Accessor& a = gm_.accessors[size_t(index)];
        std::string where = what + ": accessor " + std::to_string(index);
        // A sparse accessor replaces some elements with values stored elsewhere, which one base
        // pointer and stride cannot express.
        if (a.sparse.isSparse) throw Fail{where + " is sparse (not read)"};
        if (std::find(types.begin(), types.end(), a.type) == types.end())
            throw Fail{where + " has the wrong element type"};
        if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
            throw Fail{where + " has the wrong component type"};
        if (a.bufferView < 0 || size_t(a.bufferView) >= gm_.bufferViews.size())
            throw Fail{where + " names missing buffer view " + std::to_string(a.bufferView)};
        const tinygltf::BufferView& bv = gm_.bufferViews[size_t(a.bufferView)];
        if (bv.buffer < 0 || size_t(bv.buffer) >= gm_.buffers.size())
            throw Fail{where + ": its buffer view names missing buffer " + std::to_string(bv.buffer)};
        const tinygltf::Buffer& buffer = gm_.buffers[size_t(bv.buffer)];
        // Compared with the bytes tinygltf really holds. checkGlbContainer knew a buffer with a
        // uri only by its declared length. The first test keeps the subtraction in the second from
        // wrapping.
        if (bv.byteOffset > buffer.data.size() || bv.byteLength > buffer.data.size() - bv.byteOffset)
            throw Fail{where + ": its buffer view reaches past buffer " + std::to_string(bv.buffer)};
        AccessorView v;
        v.components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        v.componentType = a.componentType;
        v.normalized = a.normalized;
        v.count = a.count;
        size_t elementSize =
            size_t(v.components) * size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)));
        // A byteStride of 0 means the elements are packed, so three-float vectors then lie 12
        // bytes apart.
        v.stride = bv.byteStride ? bv.byteStride : elementSize;
        if (v.stride < elementSize)
            throw Fail{where + ": byteStride " + std::to_string(v.stride) + " is shorter than an element"};
        // The last element needs only its own size, not a whole stride: 10 elements of 12 bytes
        // with a stride of 32 and no offset need 9 * 32 + 12 = 300 bytes. Zero elements are
        // handled apart because count - 1 would wrap.
        uint64_t needed =
            a.count == 0 ? 0 : uint64_t(a.byteOffset) + uint64_t(v.stride) * (a.count - 1) + elementSize;
        // The limit on count is tested as well because the product for a huge count could wrap to
        // a small number that seems to fit.
        if (a.count > (uint64_t(1) << 32) || needed > bv.byteLength)
            throw Fail{where + " is out of range: " + std::to_string(a.count) + " elements need " +
                       std::to_string(needed) + " bytes, its buffer view holds " +
                       std::to_string(bv.byteLength)};
        v.base = buffer.data.data() + bv.byteOffset + a.byteOffset;
        return v;
    }

    // Copies an accessor into vectors of N floats. Components the file does not store keep `fill`,
    // and stored ones beyond N are dropped.
    template <int N>
    std::vector<glm::vec<N, float>> floats(int index, const std::string& what,
                                           std::initializer_list<int> types,
                                           std::initializer_list<int> componentTypes,
                                           float fill = 1.0f) const {
        AccessorView v = view(index, what, types, componentTypes);
        std::vector<glm::vec<N, float>> out(v.count, glm::vec<N, float>(fill));
        for (size_t i = 0; i < v.count; ++i)
            for (int c = 0; c < std::min(N, v.components); ++c)
                out[i][c] = componentAsFloat(v.element(i, c), v.componentType, v.normalized);
        return out;
    }

  private:
    const tinygltf::Model& gm_;
};

constexpr auto kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr auto kUByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr auto kUShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr auto kUInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
constexpr auto kByte = TINYGLTF_COMPONENT_TYPE_BYTE;
constexpr auto kShort = TINYGLTF_COMPONENT_TYPE_SHORT;

// --- the parts -----------------------------------------------------------------------------------

// An optional index: -1 (none) or in range.
void checkIndex(int index, size_t size, const std::string& what, const char* kind) {
    if (index < -1 || (index >= 0 && size_t(index) >= size))
        throw Fail{what + ": names missing " + kind + " " + std::to_string(index) + " (the file has " +
                   std::to_string(size) + ")"};
}

// Differs from checkIndex in that -1 is refused too, for places where the reference cannot be left
// out.
void checkRequiredIndex(int index, size_t size, const std::string& what, const char* kind) {
    if (index < 0 || size_t(index) >= size)
        throw Fail{what + ": names missing " + kind + " " + std::to_string(index) + " (the file has " +
                   std::to_string(size) + ")"};
}

// Builds one triangle list. The number of positions sets the vertex count, and each other
// attribute that is present must have as many values, so one index serves them all. Absent
// attributes are not filled in.
ModelPrimitive readPrimitive(const Reader& r, const tinygltf::Primitive& p, const std::string& what,
                             size_t materialCount) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES)
        throw Fail{what + ": mode " + std::to_string(p.mode) + " (only triangles are drawn)"};
    checkIndex(p.material, materialCount, what, "material");
    ModelPrimitive out;
    out.material = p.material;
    auto attr = [&](const char* name) {
        auto it = p.attributes.find(name);
        // Absence is -2 rather than -1, so a bad -1 written in the file is not mistaken for a
        // missing attribute but goes on to view(), which refuses it.
        return it == p.attributes.end() ? -2 : it->second;
    };
    auto at = [&](const char* name) { return what + ".attributes." + name; };
    if (attr("POSITION") == -2) throw Fail{what + ": has no POSITION"};
    out.positions = r.floats<3>(attr("POSITION"), at("POSITION"), {TINYGLTF_TYPE_VEC3}, {kFloat});
    size_t n = out.positions.size();
    auto sameCount = [&](size_t count, const char* name) {
        if (count != n)
            throw Fail{at(name) + ": " + std::to_string(count) + " values for " + std::to_string(n) +
                       " positions"};
    };
    if (attr("NORMAL") != -2) {
        out.normals = r.floats<3>(attr("NORMAL"), at("NORMAL"), {TINYGLTF_TYPE_VEC3}, {kFloat});
        sameCount(out.normals.size(), "NORMAL");
    }
    if (attr("TEXCOORD_0") != -2) {
        out.uvs = r.floats<2>(attr("TEXCOORD_0"), at("TEXCOORD_0"), {TINYGLTF_TYPE_VEC2},
                              {kFloat, kUByte, kUShort});
        sameCount(out.uvs.size(), "TEXCOORD_0");
    }
    // Colors may have three or four components; with three, the fill value of floats() makes alpha
    // 1.
    if (attr("COLOR_0") != -2) {
        out.colors = r.floats<4>(attr("COLOR_0"), at("COLOR_0"), {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                                 {kFloat, kUByte, kUShort});
        sameCount(out.colors.size(), "COLOR_0");
    }
    bool hasJoints = attr("JOINTS_0") != -2, hasWeights = attr("WEIGHTS_0") != -2;
    // Either one is useless alone: a joint needs to know how strongly it pulls, and a weight needs
    // to know which joint it belongs to.
    if (hasJoints != hasWeights) throw Fail{what + ": JOINTS_0 and WEIGHTS_0 come together"};
    if (hasJoints) {
        // The accepted types are at most 16 bits wide, so the cast to uint16_t loses nothing.
        // Whether the joints exist can be told only once nodes pair meshes with skins, so
        // checkSkinnedMeshes tests that later.
        AccessorView j = r.view(attr("JOINTS_0"), at("JOINTS_0"), {TINYGLTF_TYPE_VEC4}, {kUByte, kUShort});
        sameCount(j.count, "JOINTS_0");
        out.joints.resize(n);
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                out.joints[i][c] = uint16_t(componentAsIndex(j.element(i, c), j.componentType));
        out.weights =
            r.floats<4>(attr("WEIGHTS_0"), at("WEIGHTS_0"), {TINYGLTF_TYPE_VEC4}, {kFloat, kUByte, kUShort});
        sameCount(out.weights.size(), "WEIGHTS_0");
    }
    if (p.indices >= 0) {
        AccessorView v =
            r.view(p.indices, what + ".indices", {TINYGLTF_TYPE_SCALAR}, {kUByte, kUShort, kUInt});
        out.indices.resize(v.count);
        for (size_t i = 0; i < v.count; ++i) {
            out.indices[i] = componentAsIndex(v.element(i, 0), v.componentType);
            // With 4 vertices the valid indices are 0 to 3. Refusing the rest here lets later code
            // look up vertices by index without a test of its own.
            if (out.indices[i] >= n)
                throw Fail{what + ".indices: index " + std::to_string(out.indices[i]) + " past the " +
                           std::to_string(n) + " vertices"};
        }
    } else {
        // A primitive without indices uses its vertices in stored order, so it gets 0, 1, 2 and so
        // on, and both kinds look alike afterwards.
        out.indices.resize(n);
        for (size_t i = 0; i < n; ++i) out.indices[i] = uint32_t(i);
    }
    // Applies to both branches: 6 indices make two triangles, while 7 leave one over and are
    // refused.
    if (out.indices.size() % 3 != 0)
        throw Fail{what + ": " + std::to_string(out.indices.size()) + " indices are not whole triangles"};
    return out;
}

// Hands back -1 for a material that has no such texture, since checkIndex lets that value pass.
int textureOf(const tinygltf::TextureInfo& t, size_t textures, const std::string& what) {
    checkIndex(t.index, textures, what, "texture");
    return t.index;
}

ModelMaterial readMaterial(const tinygltf::Material& m, size_t textures, const std::string& what) {
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    // tinygltf supplies four ones when the file gives no factor, so another size means the file's
    // own list is wrong.
    if (pbr.baseColorFactor.size() != 4) throw Fail{what + ": baseColorFactor needs 4 numbers"};
    out.baseColorFactor = glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                                    pbr.baseColorFactor[3]);
    out.baseColorTexture = textureOf(pbr.baseColorTexture, textures, what + ".baseColorTexture");
    out.metallicFactor = float(pbr.metallicFactor);
    out.roughnessFactor = float(pbr.roughnessFactor);
    out.metallicRoughnessTexture =
        textureOf(pbr.metallicRoughnessTexture, textures, what + ".metallicRoughnessTexture");
    checkIndex(m.normalTexture.index, textures, what + ".normalTexture", "texture");
    out.normalTexture = m.normalTexture.index;
    out.normalScale = float(m.normalTexture.scale);
    // An empty list leaves the value ModelMaterial starts with; a list of any other length than 3
    // is refused.
    if (m.emissiveFactor.size() == 3)
        out.emissiveFactor = glm::vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    else if (!m.emissiveFactor.empty())
        throw Fail{what + ": emissiveFactor needs 3 numbers"};
    out.emissiveTexture = textureOf(m.emissiveTexture, textures, what + ".emissiveTexture");
    // The extension's presence is the whole signal; its contents are not looked at.
    out.unlit = m.extensions.count("KHR_materials_unlit") != 0;
    out.doubleSided = m.doubleSided;
    // OPAQUE has no branch of its own: it passes the last test and leaves alphaMode as
    // ModelMaterial sets it.
    if (m.alphaMode == "MASK")
        out.alphaMode = AlphaMode::Mask;
    else if (m.alphaMode == "BLEND")
        out.alphaMode = AlphaMode::Blend;
    else if (m.alphaMode != "OPAQUE")
        throw Fail{what + ": unknown alphaMode \"" + m.alphaMode + "\""};
    out.alphaCutoff = float(m.alphaCutoff);
    return out;
}

// Brings a node to separate translation, rotation and scale, even when the file gives a matrix,
// because animation channels replace these parts one at a time. Parent and children are left to
// linkNodes.
ModelNode readNode(const tinygltf::Node& n, const tinygltf::Model& gm, const std::string& what) {
    ModelNode out;
    out.name = n.name;
    checkIndex(n.mesh, gm.meshes.size(), what, "mesh");
    checkIndex(n.skin, gm.skins.size(), what, "skin");
    out.mesh = n.mesh;
    out.skin = n.skin;
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // Both glTF and glm order a matrix by columns, so number 12 lands in m[3][0], the x of the
        // translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(n.matrix[size_t(i)]);
        glm::vec3 skew;
        glm::vec4 perspective;
        // Skew and perspective are required by the call but not kept, so a sheared matrix loses
        // its shear. The call fails for a matrix that cannot be split, such as one that flattens
        // everything to a plane.
        if (!glm::decompose(m, out.scale, out.rotation, out.translation, skew, perspective))
            throw Fail{what + ": its matrix is not a transform"};
    } else if (!n.matrix.empty()) {
        throw Fail{what + ": matrix needs 16 numbers"};
    }
    // These parts are read after the matrix, so where a node has both, a listed part replaces the
    // one taken from the matrix.
    if (n.translation.size() == 3)
        out.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
    else if (!n.translation.empty())
        throw Fail{what + ": translation needs 3 numbers"};
    // The file stores x, y, z, w, while this glm constructor takes w first, hence index 3 in
    // front: 0, 0, 0, 1 becomes the identity. Normalizing removes rounding left in the stored
    // numbers, which would otherwise scale the node as well.
    if (n.rotation.size() == 4)
        out.rotation = glm::normalize(glm::quat(float(n.rotation[3]), float(n.rotation[0]),
                                                float(n.rotation[1]), float(n.rotation[2])));
    else if (!n.rotation.empty())
        throw Fail{what + ": rotation needs 4 numbers"};
    if (n.scale.size() == 3)
        out.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    else if (!n.scale.empty())
        throw Fail{what + ": scale needs 3 numbers"};
    return out;
}

// Links children to parents and orders the nodes parents first; a node with two parents or a loop
// of nodes is refused.
void linkNodes(const tinygltf::Model& gm, Model& model) {
    // Expects model.nodes to hold one entry for each file node, in the same order, with parent
    // still -1 and no children yet.
    size_t count = gm.nodes.size();
    for (size_t i = 0; i < count; ++i) {
        std::string what = named("nodes", i, gm.nodes[i].name);
        for (int child : gm.nodes[i].children) {
            checkRequiredIndex(child, count, what + ".children", "node");
            ModelNode& c = model.nodes[size_t(child)];
            // A parent already set means that an earlier list, or this same list, has named the
            // child before. The second test catches a node that lists itself.
            if (c.parent != -1 || size_t(child) == i)
                throw Fail{what + ": node " + std::to_string(child) + " has more than one parent"};
            c.parent = int(i);
            model.nodes[i].children.push_back(child);
        }
    }
    // The roots go in first, as the starting points of the walk below.
    for (size_t i = 0; i < count; ++i)
        if (model.nodes[i].parent == -1) model.nodeOrder.push_back(int(i));
    // The list grows while it is read, so the loop goes by index and asks for the size each time.
    // If node 0 has children 1 and 2, and node 1 has child 3, the order becomes 0, 1, 2, 3. A
    // parent's transform can thus be worked out before its children need it.
    for (size_t k = 0; k < model.nodeOrder.size(); ++k)
        for (int child : model.nodes[size_t(model.nodeOrder[k])].children) model.nodeOrder.push_back(child);
    // In a loop each node has a parent, so none is a root and the walk does not reach them. Two
    // nodes that name each other leave the list at 0 of 2.
    if (model.nodeOrder.size() != count) throw Fail{"nodes: the node tree has a loop"};
}

ModelSkin readSkin(const Reader& r, const tinygltf::Skin& s, size_t nodeCount, const std::string& what) {
    ModelSkin out;
    out.name = s.name;
    if (s.joints.empty()) throw Fail{what + ": has no joints"};
    for (int j : s.joints) {
        checkRequiredIndex(j, nodeCount, what + ".joints", "node");
        // The order must be kept, because a JOINTS_0 value is a position in this list and not a
        // node number.
        out.joints.push_back(j);
    }
    // Identity matrices stand in when the skin names no accessor, as glTF prescribes.
    out.inverseBindMatrices.assign(out.joints.size(), glm::mat4(1.0f));
    if (s.inverseBindMatrices >= 0) {
        AccessorView v =
            r.view(s.inverseBindMatrices, what + ".inverseBindMatrices", {TINYGLTF_TYPE_MAT4}, {kFloat});
        // Extra matrices are accepted and left unread; too few would make the loop below read past
        // the view.
        if (v.count < out.joints.size())
            throw Fail{what + ".inverseBindMatrices: " + std::to_string(v.count) + " matrices for " +
                       std::to_string(out.joints.size()) + " joints"};
        for (size_t j = 0; j < out.joints.size(); ++j)
            for (int c = 0; c < 16; ++c)
                out.inverseBindMatrices[j][c / 4][c % 4] = componentAsFloat(v.element(j, c), kFloat, false);
    }
    return out;
}

AnimationClip readClip(const Reader& r, const tinygltf::Animation& a, size_t nodeCount,
                       const std::string& what) {
    AnimationClip clip;
    clip.name = a.name;
    // The clip's own "loop" extra decides whether it repeats. When it is absent or not a boolean,
    // the value AnimationClip starts with stays.
    if (a.extras.IsObject() && a.extras.Has("loop") && a.extras.Get("loop").IsBool())
        clip.loops = a.extras.Get("loop").Get<bool>();
    for (size_t c = 0; c < a.channels.size(); ++c) {
        const tinygltf::AnimationChannel& ch = a.channels[c];
        std::string where = what + ".channels[" + std::to_string(c) + "]";
        // Skipped before the node and sampler are looked at, so errors in such a channel do not
        // refuse the model.
        if (ch.target_path == "weights") continue;  // morph weights: not played
        AnimationChannel out;
        if (ch.target_path == "translation")
            out.path = ChannelPath::Translation;
        else if (ch.target_path == "rotation")
            out.path = ChannelPath::Rotation;
        else if (ch.target_path == "scale")
            out.path = ChannelPath::Scale;
        else
            throw Fail{where + ": unknown target path \"" + ch.target_path + "\""};
        // A channel without a target node has nothing to move, so -1 is refused as well.
        if (ch.target_node < 0 || size_t(ch.target_node) >= nodeCount)
            throw Fail{where + ": names no node (target node " + std::to_string(ch.target_node) +
                       ", the file has " + std::to_string(nodeCount) + ")"};
        out.node = ch.target_node;
        if (ch.sampler < 0 || size_t(ch.sampler) >= a.samplers.size())
            throw Fail{where + ": names missing sampler " + std::to_string(ch.sampler)};
        const tinygltf::AnimationSampler& s = a.samplers[size_t(ch.sampler)];
        if (s.interpolation == "LINEAR")
            out.interpolation = Interpolation::Linear;
        else if (s.interpolation == "STEP")
            out.interpolation = Interpolation::Step;
        else
            throw Fail{where + ": interpolation \"" + s.interpolation +
                       "\" (only LINEAR and STEP are played)"};
        // Equal neighbours pass, so 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 is refused. The
        // finite test is needed because a comparison with NaN is false and would let it through.
        for (const glm::vec1& t : r.floats<1>(s.input, where + ".input", {TINYGLTF_TYPE_SCALAR}, {kFloat})) {
            if (!std::isfinite(t.x) || (!out.times.empty() && t.x < out.times.back()))
                throw Fail{where + ".input: key times must ascend"};
            out.times.push_back(t.x);
        }
        // At least one key must exist, because the duration below takes the last time.
        if (out.times.empty()) throw Fail{where + ": has no keys"};
        // Rotations may be stored as small whole numbers to save space, and componentAsFloat
        // scales them if the accessor is marked normalized. They keep the file's x, y, z, w order.
        // Translation and scale share the same four-number list with w set to 0.
        if (out.path == ChannelPath::Rotation)
            out.values = r.floats<4>(s.output, where + ".output", {TINYGLTF_TYPE_VEC4},
                                     {kFloat, kByte, kShort, kUByte, kUShort});
        else
            for (const glm::vec3& v :
                 r.floats<3>(s.output, where + ".output", {TINYGLTF_TYPE_VEC3}, {kFloat}))
                out.values.emplace_back(v, 0.0f);
        // Times and values are paired by position, so each time needs exactly one value.
        if (out.values.size() != out.times.size())
            throw Fail{where + ".output: " + std::to_string(out.values.size()) + " values for " +
                       std::to_string(out.times.size()) + " key times"};
        // The clip lasts as long as its longest channel: channels ending at 1.0 and 1.5 seconds
        // give 1.5.
        clip.duration = std::max(clip.duration, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return clip;
}

// Joint indices of skinned primitives must stay inside the skin of every node that draws them.
void checkSkinnedMeshes(const Model& model) {
    // Goes by node rather than by mesh because the skin is chosen by the node, and one mesh may be
    // drawn with several skins. The mesh and skin numbers used here were already range-checked by
    // readNode.
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        if (n.mesh < 0) continue;
        const ModelMesh& mesh = model.meshes[size_t(n.mesh)];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const auto& joints = mesh.primitives[p].joints;
            if (joints.empty()) continue;
            std::string what =
                named("meshes", size_t(n.mesh), mesh.name) + ".primitives[" + std::to_string(p) + "]";
            if (n.skin < 0) continue;  // drawn unskinned by this node
            size_t count = model.skins[size_t(n.skin)].joints.size();
            // All four slots are tested whatever their weights, so a joint number past the skin is
            // refused even at weight 0.
            for (const auto& j : joints)
                for (int c = 0; c < 4; ++c)
                    if (j[c] >= count)
                        throw Fail{what + ".attributes.JOINTS_0: joint " + std::to_string(j[c]) +
                                   " past the " + std::to_string(count) + " joints of skin " +
                                   std::to_string(n.skin)};
        }
    }
}

// Builds the whole model or throws Fail, in which case the partly built one is released with its
// pointer. References are checked against the file's own counts, but linkNodes needs the nodes in
// place, and checkSkinnedMeshes needs meshes, nodes and skins.
std::shared_ptr<Model> convert(const tinygltf::Model& gm, const std::string& label) {
    auto model = std::make_shared<Model>();
    model->label = label;
    Reader r(gm);
    for (size_t i = 0; i < gm.images.size(); ++i) {
        const tinygltf::Image& im = gm.images[i];
        // An entry can get through parsing without bytes, for instance when its data lies in an
        // outside file, and there would be nothing to decode later.
        if (im.image.empty()) throw Fail{named("images", i, im.name) + ": has no image data"};
        model->images.push_back({im.name, im.mimeType, im.width, im.height, im.component, im.image});
    }
    for (size_t i = 0; i < gm.textures.size(); ++i) {
        const std::string what = named("textures", i, gm.textures[i].name);
        // Tested apart because checkIndex would accept -1 as "none", and a texture must have an
        // image.
        if (gm.textures[i].source < 0) throw Fail{what + ": has no image"};
        checkIndex(gm.textures[i].source, gm.images.size(), what, "image");
        model->textures.push_back({gm.textures[i].source});
    }
    for (size_t i = 0; i < gm.materials.size(); ++i)
        model->materials.push_back(
            readMaterial(gm.materials[i], gm.textures.size(), named("materials", i, gm.materials[i].name)));
    for (size_t i = 0; i < gm.meshes.size(); ++i) {
        ModelMesh mesh;
        mesh.name = gm.meshes[i].name;
        std::string what = named("meshes", i, mesh.name);
        for (size_t p = 0; p < gm.meshes[i].primitives.size(); ++p)
            mesh.primitives.push_back(readPrimitive(r, gm.meshes[i].primitives[p],
                                                    what + ".primitives[" + std::to_string(p) + "]",
                                                    gm.materials.size()));
        model->meshes.push_back(std::move(mesh));
    }
    for (size_t i = 0; i < gm.nodes.size(); ++i)
        model->nodes.push_back(readNode(gm.nodes[i], gm, named("nodes", i, gm.nodes[i].name)));
    linkNodes(gm, *model);
    for (size_t i = 0; i < gm.skins.size(); ++i)
        model->skins.push_back(
            readSkin(r, gm.skins[i], gm.nodes.size(), named("skins", i, gm.skins[i].name)));
    checkSkinnedMeshes(*model);
    for (size_t i = 0; i < gm.animations.size(); ++i)
        model->clips.push_back(
            readClip(r, gm.animations[i], gm.nodes.size(), named("animations", i, gm.animations[i].name)));
    return model;
}

// Makes a parser message fit on one line: two lines that each end in a line break come out joined
// by a single semicolon, with none at the end.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ';');
    return text;
}

}  // namespace

// Runs the container check, the tinygltf parse and convert in turn, and stops at the first that
// fails. A failure is reported in result.error with the label in front; result.model is set only
// when convert returns.
ModelLoad readModel(const unsigned char* data, size_t size, const std::string& label) {
    ModelLoad result;
    GlbChunks chunks;
    if (std::string e = checkGlbContainer(data, size, chunks); !e.empty()) {
        result.error = label + ": " + e;
        return result;
    }
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&recogniseImage, nullptr);
    // Replaces tinygltf's own file access, and must be set before the load. A uri that names a
    // file on disk therefore finds nothing.
    reader.SetFsCallbacks({&noFileExists, &keepPath, &refuseRead, &refuseWrite, nullptr});
    tinygltf::Model gm;
    std::string err, warn;
    // The length is passed as an unsigned int, so size must fit in one; readModelFile checks this
    // for its callers. Warnings are collected but not passed on.
    if (!reader.LoadBinaryFromMemory(&gm, &err, &warn, data, static_cast<unsigned int>(size), "",
                                     tinygltf::REQUIRE_VERSION)) {
        result.error = label + ": " + (err.empty() ? "not a readable glTF file" : oneLine(err));
        return result;
    }
    // Only Fail is turned into an error text; other exceptions, such as running out of memory, go
    // on to the caller.
    try {
        result.model = convert(gm, label);
    } catch (const Fail& f) {
        result.error = label + ": " + f.message;
    }
    return result;
}

// Loads the whole file into memory first, and the bytes stay there until readModel returns. An
// empty file opens normally and is then refused as truncated by the container check.
ModelLoad readModelFile(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, label + ": cannot be read (no such file?)"};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header stores the total length in 32 bits, which also keeps the cast in readModel from
    // cutting the size short.
    if (bytes.size() > 0xFFFFFFFFu) return {nullptr, label + ": larger than a glTF binary can be"};
    return readModel(bytes.data(), bytes.size(), label);
}

}  // namespace wg
