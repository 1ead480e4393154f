/*
 * Builds a GLB in two stages: the JSON document and the binary bytes are gathered separately, then
 * pack() joins them with the headers the format requires. Each array goes through addAccessor,
 * which stores its bytes through addView and records where they lie; the returned indices link
 * meshes, skins and clips to their data. smallFigure returns its fixture unpacked, so a test can
 * alter the document or the bytes first. Packing works on copies, so a fixture can be changed and
 * packed again.
 */
#pragma once
// A small glTF binary built in memory for the model tests: a two-joint skinned figure with two
// primitives, two materials (one textured, one unlit), an embedded 2x1 PNG and one clip. Tests
// corrupt its JSON or its bytes to check the reader's errors.
#include <cstring>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wg::test {

using Bytes = std::vector<unsigned char>;

// A 2x1 RGB PNG (orange, green), made for these tests.
inline const Bytes kTinyPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                               0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                               0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
                               0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xD4, 0xA3, 0x91,
                               0xBF, 0xD8, 0x1B, 0x00, 0x0B, 0xED, 0x03, 0x04, 0x4D, 0x20, 0x1B, 0x95,
                               0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Nothing checks the document against the bytes, so a test can make the two disagree, for example
// with a view that runs past the end of the data.
struct GlbFixture {
    nlohmann::json doc;
    Bytes bin;

    // Appends bytes as a new buffer view; returns its index.
    int addView(const void* data, size_t size) {
        while (bin.size() % 4) bin.push_back(0);
        // The offset is taken after the padding, so each view starts on a multiple of four, as
        // float data needs. After the 6 bytes of three 16-bit indices, two zeros are added and the
        // next view starts 8 bytes on from where the indices began.
        size_t offset = bin.size();
        bin.resize(offset + size);
        // The source must not lie inside bin itself, because the resize above may have moved that
        // storage.
        std::memcpy(bin.data() + offset, data, size);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return int(doc["bufferViews"].size() - 1);
    }
    template <class T>
    int addAccessor(const std::vector<T>& values, int componentType, const char* type, size_t count) {
        // The view's length comes from the vector, but count is the number of whole elements: nine
        // floats of type VEC3 have a count of 3. The caller has to keep the two in step.
        int view = addView(values.data(), values.size() * sizeof(T));
        doc["accessors"].push_back(
            {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(doc["accessors"].size() - 1);
    }

    Bytes pack() const {
        nlohmann::json d = doc;
        // The buffer's length is written at packing time, into the copy, so it always fits the
        // current bytes. It leaves out the padding added below, which only the chunk's own length
        // includes.
        d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
        // The JSON is padded with spaces because trailing blanks are still valid JSON, while zero
        // bytes would not be; the binary chunk is padded with zeros.
        std::string json = d.dump();
        while (json.size() % 4) json.push_back(' ');
        Bytes b = bin;
        while (b.size() % 4) b.push_back(0);
        Bytes out;
        // Writes the lowest byte first whatever the machine's own byte order, as GLB demands: the
        // version 2 becomes 02 00 00 00.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        // The total covers the 12-byte file header and an 8-byte header for each of the two
        // chunks. With 100 bytes of JSON and 40 of data it is 12 + 8 + 100 + 8 + 40 = 168. Both
        // sizes must already include their padding.
        u32(uint32_t(12 + 8 + json.size() + 8 + b.size()));
        u32(uint32_t(json.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), json.begin(), json.end());
        u32(uint32_t(b.size()));
        out.insert(out.end(), {'B', 'I', 'N', 0});
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }
};

// Component type codes as glTF stores them. The code passed to addAccessor must match the vector's
// element type, since nothing there compares the two.
constexpr int kFloat = 5126, kUShort = 5123, kUByte = 5121;

// Nodes: 0 "Figure" (root) with children 1 "Body" (mesh 0, skin 0) and 2 "Hip" (joint 0, at y 1),
// whose child is 3 "Arm" (joint 1, 0.5 above the hip). The clip "wave" turns the arm 90 degrees
// about z over one second (linear) and steps the hip up by 0.25 at 0.5 s.
inline GlbFixture smallFigure() {
    GlbFixture f;
    f.doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", {0}}}}}};
    f.doc["bufferViews"] = nlohmann::json::array();
    f.doc["accessors"] = nlohmann::json::array();
    std::vector<float> positions = {0, 1, 0, 1, 1, 0, 0, 2, 0};
    std::vector<float> normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<float> uvs = {0, 0, 1, 0, 0, 1};
    std::vector<float> colors = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    // Four joint numbers per vertex, counted in the skin's joint list and not in the nodes. The
    // first two vertices follow joint 0, the hip, and the third follows joint 1, the arm; the
    // weights below put everything on the first of the four.
    std::vector<uint8_t> joints = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<uint16_t> indices = {0, 1, 2};
    nlohmann::json attributes = {{"POSITION", f.addAccessor(positions, kFloat, "VEC3", 3)},
                                 {"NORMAL", f.addAccessor(normals, kFloat, "VEC3", 3)},
                                 {"TEXCOORD_0", f.addAccessor(uvs, kFloat, "VEC2", 3)},
                                 {"COLOR_0", f.addAccessor(colors, kFloat, "VEC4", 3)},
                                 {"JOINTS_0", f.addAccessor(joints, kUByte, "VEC4", 3)},
                                 {"WEIGHTS_0", f.addAccessor(weights, kFloat, "VEC4", 3)}};
    int index = f.addAccessor(indices, kUShort, "SCALAR", 3);
    // The second primitive has positions only, so a reader has to manage without normals, indices,
    // joints or weights.
    std::vector<float> plain = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    int plainPositions = f.addAccessor(plain, kFloat, "VEC3", 3);
    nlohmann::json skinned = {{"attributes", attributes}, {"indices", index}, {"material", 0}};
    nlohmann::json plainPrimitive = {{"attributes", {{"POSITION", plainPositions}}}, {"material", 1}};
    f.doc["meshes"] = nlohmann::json::array();
    f.doc["meshes"].push_back({{"name", "BodyMesh"}, {"primitives", {skinned, plainPrimitive}}});
    f.doc["materials"] = {
        {{"name", "Skin"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {0.5, 0.6, 0.7, 1.0}},
           {"baseColorTexture", {{"index", 0}}},
           {"metallicFactor", 0.0}}},
         {"emissiveFactor", {0.1, 0.2, 0.3}}},
        {{"name", "Glow"}, {"extensions", {{"KHR_materials_unlit", nlohmann::json::object()}}}}};
    f.doc["extensionsUsed"] = {"KHR_materials_unlit"};
    // The image takes a buffer view but no accessor, since it is an encoded file and not an array
    // of typed elements.
    int image = f.addView(kTinyPng.data(), kTinyPng.size());
    f.doc["images"] = {{{"bufferView", image}, {"mimeType", "image/png"}}};
    f.doc["textures"] = {{{"source", 0}}};
    // Children, skin joints and animation targets refer to nodes by their place in this list, so a
    // new node belongs at the end.
    f.doc["nodes"] = {{{"name", "Figure"}, {"children", {1, 2}}},
                      {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                      {{"name", "Hip"}, {"translation", {0, 1, 0}}, {"children", {3}}},
                      {{"name", "Arm"}, {"translation", {0, 0.5, 0}}}};
    // Inverse bind matrices: the joints' rest places, undone (column-major).
    std::vector<float> ibm = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1,    0, 1,
                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1};
    // The arm's matrix undoes 1.5 because its rest height is the hip's 1 plus its own 0.5. The
    // order of the matrices must follow the joint list: hip, then arm.
    f.doc["skins"] = {{{"joints", {2, 3}}, {"inverseBindMatrices", f.addAccessor(ibm, kFloat, "MAT4", 2)}}};
    // Sine and cosine of 45 degrees: a quaternion holds half the angle, so (0, 0, h, h) in x, y,
    // z, w order is a turn of 90 degrees about z.
    const float h = 0.70710678f;
    std::vector<float> times = {0, 1};
    std::vector<float> turns = {0, 0, 0, 1, 0, 0, h, h};
    std::vector<float> stepTimes = {0, 0.5f};
    // An animated translation replaces the node's own, so the values are full heights, 1 and then
    // 1.25, and not just the rise of 0.25.
    std::vector<float> steps = {0, 1, 0, 0, 1.25f, 0};
    int t = f.addAccessor(times, kFloat, "SCALAR", 2);
    int r = f.addAccessor(turns, kFloat, "VEC4", 2);
    int st = f.addAccessor(stepTimes, kFloat, "SCALAR", 2);
    int sv = f.addAccessor(steps, kFloat, "VEC3", 2);
    // The two samplers have different key times, so a reader must handle each channel by itself.
    // At 0.25 s the hip is still at 1; at 0.5 s it jumps to 1.25 while the arm is halfway, at 45
    // degrees. After that the hip holds its last value until the clip ends at 1 s.
    f.doc["animations"] = {{{"name", "wave"},
                            {"samplers",
                             {{{"input", t}, {"output", r}, {"interpolation", "LINEAR"}},
                              {{"input", st}, {"output", sv}, {"interpolation", "STEP"}}}},
                            {"channels",
                             {{{"sampler", 0}, {"target", {{"node", 3}, {"path", "rotation"}}}},
                              {{"sampler", 1}, {"target", {{"node", 2}, {"path", "translation"}}}}}}}};
    return f;
}

}  // namespace wg::test
