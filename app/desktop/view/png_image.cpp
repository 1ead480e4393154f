#include "app/desktop/view/png_image.h"

#include <array>
#include <fstream>
#include <iterator>

namespace wg {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kStoredBlock = 65535;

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

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(&out[start], out.size() - start) ^ 0xffffffffu);
}

// Inflates a zlib stream made only of stored blocks.
std::string inflateStored(const std::vector<uint8_t>& z, std::vector<uint8_t>& out) {
    if (z.size() < 6 || (z[0] & 0x0f) != 8) return "not a deflate stream";
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return "the image data ends early";
        last = z[p] & 1;
        if (((z[p] >> 1) & 3) != 0) return "compressed image data (only uncompressed PNGs are read)";
        size_t len = z[p + 1] | (z[p + 2] << 8);
        size_t nlen = z[p + 3] | (z[p + 4] << 8);
        if ((len ^ 0xffff) != nlen) return "a damaged image data block";
        p += 5;
        if (p + len > z.size()) return "the image data ends early";
        out.insert(out.end(), z.begin() + p, z.begin() + p + len);
        p += len;
    }
    return "";
}

}  // namespace

std::string encodePng(const RgbImage& image, std::vector<uint8_t>& out) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
        return "the image has no pixels or the wrong number of them";
    out.assign(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    put32(header, image.width);
    put32(header, image.height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);

    std::vector<uint8_t> raw;
    size_t row = static_cast<size_t>(image.width) * 3;
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t p = 0; p < raw.size() || p == 0; p += kStoredBlock) {
        size_t len = std::min(kStoredBlock, raw.size() - p);
        z.push_back(p + len >= raw.size() ? 1 : 0);
        z.insert(z.end(), {uint8_t(len), uint8_t(len >> 8), uint8_t(~len), uint8_t(~len >> 8)});
        z.insert(z.end(), raw.begin() + p, raw.begin() + p + len);
        if (raw.empty()) break;
    }
    put32(z, adler32(raw));
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return "";
}

std::string decodePng(const std::vector<uint8_t>& data, RgbImage& image) {
    if (data.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return "not a PNG file";
    std::vector<uint8_t> z;
    int width = 0, height = 0;
    for (size_t p = 8; p + 12 <= data.size();) {
        uint32_t len = get32(&data[p]);
        if (p + 12 + len > data.size()) return "a chunk runs past the end of the file";
        std::string type(data.begin() + p + 4, data.begin() + p + 8);
        const uint8_t* body = &data[p + 8];
        if (get32(body + len) != (crc32(&data[p + 4], len + 4) ^ 0xffffffffu))
            return "chunk " + type + " is damaged";
        if (type == "IHDR") {
            if (len != 13) return "a bad image header";
            width = static_cast<int>(get32(body));
            height = static_cast<int>(get32(body + 4));
            if (body[8] != 8 || body[9] != 2 || body[12] != 0)
                return "only 8-bit RGB PNGs without interlace are read";
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return "a bad image size";
        } else if (type == "IDAT") {
            z.insert(z.end(), body, body + len);
        } else if (type == "IEND") {
            break;
        }
        p += 12 + len;
    }
    if (width == 0) return "no image header";
    std::vector<uint8_t> raw;
    if (std::string e = inflateStored(z, raw); !e.empty()) return e;
    size_t row = static_cast<size_t>(width) * 3;
    if (raw.size() != (row + 1) * height) return "the image data has the wrong size";
    image.width = width;
    image.height = height;
    image.pixels.clear();
    for (int y = 0; y < height; ++y) {
        if (raw[y * (row + 1)] != 0) return "filtered rows (only unfiltered PNGs are read)";
        auto start = raw.begin() + y * (row + 1) + 1;
        image.pixels.insert(image.pixels.end(), start, start + row);
    }
    return "";
}

std::string writePng(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes;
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
