#pragma once
// Screenshots as PNG files: RGB, 8 bits, written with uncompressed deflate blocks (no compression
// library needed). The reader takes back what the writer makes (and any PNG of that kind); other
// PNGs are refused with a clear error rather than misread.
#include <cstdint>
#include <string>
#include <vector>

namespace wg {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Returns an error text, empty on success.
std::string writePng(const std::string& path, const RgbImage& image);
std::string encodePng(const RgbImage& image, std::vector<uint8_t>& out);
std::string readPng(const std::string& path, RgbImage& image);
std::string decodePng(const std::vector<uint8_t>& data, RgbImage& image);

}  // namespace wg
