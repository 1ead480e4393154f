/*
 * Encodes RGB images to PNG in memory and decodes them back, with file versions that wrap the same
 * two functions and put the path before the error. Decoding first walks the chunks to check their
 * lengths and checksums, and hands the bytes to stb_image only when that passes. Errors travel as
 * returned text, empty on success.
 */
#include "app/desktop/view/png_image.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

// Both libraries are compiled here with internal linkage, so another part of the program may
// compile its own copy without a clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace wg {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Takes and returns the running value without the final inversion, which the caller applies. The
// table is built at the first call and then reused.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0xffffffffu) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// PNG numbers are stored with the high byte first: 00 00 01 02 reads as 258.
uint32_t get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The callback the PNG writer sends its output to; context is the vector being filled. It appends,
// so output that comes in several pieces stays in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The chunks' checksums, which the decoder itself does not look at: a damaged file is refused
// rather than shown with wrong pixels.
std::string checkChunks(const std::vector<uint8_t>& data) {
    if (data.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return "not a PNG file";
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes plus
    // the data. A first chunk with 13 bytes of data starts at 8 and the next one at 33.
    for (size_t p = 8; p + 12 <= data.size();) {
        uint32_t len = get32(&data[p]);
        // The length is compared alone first, so that a huge value cannot wrap the sum where
        // size_t is 32 bits.
        if (len > data.size() || p + 12 + len > data.size()) return "a chunk runs past the end of the file";
        std::string type(data.begin() + p + 4, data.begin() + p + 8);
        // The checksum covers the type and the data but not the length, hence the start at p + 4
        // and the len + 4 bytes.
        if (get32(&data[p + 8 + len]) != (crc32(&data[p + 4], len + 4) ^ 0xffffffffu))
            return "chunk " + type + " is damaged";
        // The walk ends here with success; bytes after this chunk are not looked at.
        if (type == "IEND") return "";
        p += 12 + len;
    }
    return "the file ends before its last chunk";
}

}  // namespace

std::string encodePng(const RgbImage& image, std::vector<uint8_t>& out) {
    // The writer is given no buffer size, so the count must match exactly: a 2 x 3 image needs 18
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
        return "the image has no pixels or the wrong number of them";
    out.clear();
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 3, image.pixels.data(),
                                image.width * 3))
        return "the image cannot be encoded";
    return "";
}

std::string decodePng(const std::vector<uint8_t>& data, RgbImage& image) {
    // Until the decode has succeeded, image is not touched, so a refused file leaves the caller's
    // picture as it was.
    if (std::string e = checkChunks(data); !e.empty()) return e;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &channels, 3);
    if (!pixels) return std::string("the image cannot be decoded (") + stbi_failure_reason() + ")";
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return "";
}

std::string writePng(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes;
    // Encoding comes before the file is opened, because opening truncates it: an image that cannot
    // be encoded leaves an existing file alone.
    if (std::string e = encodePng(image, bytes); !e.empty()) return path + ": " + e;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return path + ": cannot write the file";
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return f ? "" : path + ": cannot write the file";
}

std::string readPng(const std::string& path, RgbImage& image) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return path + ": cannot read the file";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (std::string e = decodePng(bytes, image); !e.empty()) return path + ": " + e;
    return "";
}

}  // namespace wg
