/*
 * Walks the header and chunks of a glTF binary in memory, then parses its JSON to check the
 * buffers and buffer views declared there. Each step relies on the bounds proved by the one
 * before, so the order of the checks matters. The first problem ends the walk with its reason. The
 * chunks handed back point into the caller's bytes, which must outlive them.
 */
#include "engine/model/glb_container.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace wg {

namespace {

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

// Joins the bytes lowest first, so the result depends neither on the machine's byte order nor on
// the pointer's alignment.
uint32_t readU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string sizeText(uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// A non-negative whole number field of a JSON object; `fallback` when absent.
bool wholeField(const nlohmann::json& o, const char* key, uint64_t fallback, uint64_t& out) {
    auto it = o.find(key);
    if (it == o.end()) {
        out = fallback;
        return true;
    }
    // Refuses negative numbers, text and fractions, and also 5.0, which the parser holds as a
    // floating-point number.
    if (!it->is_number_unsigned()) return false;
    out = it->get<uint64_t>();
    return true;
}

std::string checkBuffers(const nlohmann::json& doc, size_t binSize) {
    std::vector<uint64_t> lengths;
    auto buffers = doc.find("buffers");
    if (buffers != doc.end()) {
        if (!buffers->is_array()) return "\"buffers\" is not a list";
        for (size_t i = 0; i < buffers->size(); ++i) {
            const auto& b = (*buffers)[i];
            std::string where = "buffers[" + std::to_string(i) + "]";
            uint64_t length = 0;
            if (!b.is_object() || !b.contains("byteLength") || !wholeField(b, "byteLength", 0, length))
                return where + ": byteLength missing or not a whole number";
            // A buffer with a uri is recorded at its declared length only, since its bytes are not
            // in the BIN chunk.
            if (!b.contains("uri")) {
                if (i != 0) return where + ": has no uri (only the first buffer is the file's BIN chunk)";
                if (length > binSize)
                    return where + ": missing buffer data: declares " + sizeText(length) +
                           ", the BIN chunk holds " + sizeText(binSize);
            }
            lengths.push_back(length);
        }
    }
    auto views = doc.find("bufferViews");
    if (views == doc.end()) return "";
    if (!views->is_array()) return "\"bufferViews\" is not a list";
    for (size_t i = 0; i < views->size(); ++i) {
        const auto& v = (*views)[i];
        std::string where = "bufferViews[" + std::to_string(i) + "]";
        uint64_t buffer = 0, offset = 0, length = 0;
        if (!v.is_object() || !v.contains("buffer") || !wholeField(v, "buffer", 0, buffer))
            return where + ": buffer missing or not a whole number";
        if (buffer >= lengths.size())
            return where + ": names missing buffer " + std::to_string(buffer) + " (the file has " +
                   std::to_string(lengths.size()) + ")";
        if (!wholeField(v, "byteOffset", 0, offset) || !v.contains("byteLength") ||
            !wholeField(v, "byteLength", 0, length))
            return where + ": byteOffset or byteLength not a whole number";
        // Subtracting avoids a sum that could wrap: in a buffer of 100 bytes, offset 90 leaves 10,
        // so a length of 11 is refused.
        if (offset > lengths[buffer] || length > lengths[buffer] - offset)
            return where + ": bytes " + std::to_string(offset) + ".." + std::to_string(offset + length) +
                   " reach past buffer " + std::to_string(buffer) + " (" + sizeText(lengths[buffer]) + ")";
    }
    return "";
}

}  // namespace

std::string checkGlbContainer(const unsigned char* data, size_t size, GlbChunks& out) {
    out = {};
    // Tested before the size, so that a short foreign file is told apart from a truncated model.
    if (size >= 4 && readU32(data) != kMagic)
        return "not a glTF binary (the file does not start with \"glTF\")";
    // The 12-byte header and the first chunk's 8-byte length and type make 20; the fixed reads
    // below need them all.
    if (size < 20) return "truncated: " + sizeText(size) + ", shorter than a glTF binary header";
    uint32_t version = readU32(data + 4);
    if (version != 2) return "glTF binary version " + std::to_string(version) + " (only version 2 is read)";
    uint32_t declared = readU32(data + 8);
    if (declared > size)
        return "truncated: the header declares " + sizeText(declared) + ", the file has " + sizeText(size);
    if (declared < 20) return "the header declares " + sizeText(declared) + ", too few for a glTF binary";
    if (declared < size) size = declared;  // bytes after the declared end are not part of the model
    uint32_t jsonLength = readU32(data + 12);
    if (readU32(data + 16) != kJsonChunk) return "the first chunk is not JSON";
    // Size is at least 20 by now, so the subtraction cannot wrap.
    if (uint64_t(jsonLength) > size - 20)
        return "truncated: the JSON chunk declares " + sizeText(jsonLength) + ", " + sizeText(size - 20) +
               " follow the header";
    out.json = std::string_view(reinterpret_cast<const char*>(data + 20), jsonLength);
    size_t at = 20 + size_t(jsonLength);
    // The JSON check keeps `at` within size. Fewer than 8 bytes left, or a chunk of another type,
    // leaves bin null and binSize 0; checkBuffers then decides whether the JSON needed that data.
    if (size - at >= 8) {
        uint32_t binLength = readU32(data + at);
        uint32_t type = readU32(data + at + 4);
        if (type == kBinChunk) {
            if (uint64_t(binLength) > size - at - 8)
                return "truncated: the BIN chunk declares " + sizeText(binLength) + ", " +
                       sizeText(size - at - 8) + " are left";
            out.bin = data + at + 8;
            out.binSize = binLength;
        }
    }
    // The final false turns parse exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(out.json.begin(), out.json.end(), nullptr, false);
    if (doc.is_discarded()) return "the JSON chunk is not valid JSON";
    if (!doc.is_object()) return "the JSON chunk is not an object";
    return checkBuffers(doc, out.binSize);
}

}  // namespace wg
